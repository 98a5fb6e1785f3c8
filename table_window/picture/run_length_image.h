// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QPainter;
class QRect;

namespace kelvarion {

// A picture at one device pixel ratio, held as runs of one colour along each
// device row, every distinct row once: flat fills and lines make long runs
// and repeat whole rows, so it takes a small part of the image's memory, and
// it paints straight into the window's backing store, pixel for pixel.
class RunLengthImage
{
public:
    RunLengthImage() = default;

    // Exact for an opaque image: toImage() gives every pixel back. Null when
    // the image is larger, or has more colours, than the runs can name.
    static RunLengthImage encode(const QImage &image);
    // Reads what encode() wrote, as data() gives it, in place: raw data (a
    // built-in resource) must outlive the image. Null when the runs do not
    // hold together.
    static RunLengthImage fromData(const QByteArray &data, qreal devicePixelRatio);

    bool isNull() const { return m_data.isEmpty(); }
    qreal devicePixelRatio() const { return m_ratio; }
    QSize deviceSize() const { return QSize(m_width, m_height); }
    const QByteArray &data() const { return m_data; }

    // Paints the device rows that meet area, in logical pixels, at the
    // painter's origin: one device pixel for each pixel of the image.
    void paint(QPainter &painter, const QRect &area) const;
    QImage toImage() const;

private:
    void decodeRow(int y, QRgb *out) const;

    QByteArray m_data;
    qreal m_ratio = 1;
    int m_width = 0;
    int m_height = 0;
    int m_colourCount = 0;
    int m_rowCount = 0; // distinct rows
    const uchar *m_palette = nullptr;
    const uchar *m_rowIndex = nullptr;
    const uchar *m_rowStarts = nullptr;
    const uchar *m_runs = nullptr;
    quint32 m_runCount = 0;
};

} // namespace kelvarion
