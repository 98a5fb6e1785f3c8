// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/picture/run_length_image.h"

#include <QHash>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvarion {
namespace {

// Layout, all little-endian: a header of quint16 width, height, colour count
// and distinct-row count; the palette (quint32 each); for each device row the
// quint16 index of its distinct row; for each distinct row, and one past the
// last, the quint32 index of its first run; the runs, each a quint16 length
// and a quint16 palette index.
constexpr int kHeaderSize = 4 * 2;
constexpr int kRunSize = 2 * 2;
constexpr int kMaxIndex = 0xFFFF;

// The bytes of the buffer that paint() decodes into: as many whole device
// rows as fit (one at least) are decoded, then drawn at once.
constexpr int kChunkBytes = 32 * 1024;

quint16 word(const uchar *at, qsizetype i)
{
    return qFromLittleEndian<quint16>(at + 2 * i);
}
quint32 dword(const uchar *at, qsizetype i)
{
    return qFromLittleEndian<quint32>(at + 4 * i);
}

void append16(QByteArray &out, quint32 value)
{
    const quint16 v = qToLittleEndian(quint16(value));
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void append32(QByteArray &out, quint32 value)
{
    const quint32 v = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

} // namespace

RunLengthImage RunLengthImage::encode(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width > kMaxIndex || height > kMaxIndex)
        return RunLengthImage();

    QHash<QRgb, quint16> colourIndex;
    QList<QRgb> palette;
    QHash<QByteArray, quint16> rowIndexOf;
    QList<quint16> rowIndex;
    QList<quint32> rowStarts;
    std::vector<quint16> runs; // length, colour, length, colour...
    std::vector<quint16> row;
    QRgb lastColour = 0;
    quint16 lastIndex = 0;
    bool anyColour = false;
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Lines and flat fills repeat whole rows: those are not looked at again.
        if (y > 0 && std::equal(line, line + width, reinterpret_cast<const QRgb *>(image.constScanLine(y - 1)))) {
            rowIndex.append(rowIndex.last());
            continue;
        }
        row.clear();
        for (int x = 0; x < width;) {
            const QRgb colour = line[x];
            int length = 1;
            while (x + length < width && line[x + length] == colour)
                ++length;
            if (!anyColour || colour != lastColour) {
                auto found = colourIndex.constFind(colour);
                if (found == colourIndex.constEnd()) {
                    if (palette.size() >= kMaxIndex) // the header counts them in 16 bits
                        return RunLengthImage();
                    found = colourIndex.insert(colour, quint16(palette.size()));
                    palette.append(colour);
                }
                lastColour = colour;
                lastIndex = *found;
                anyColour = true;
            }
            row.push_back(quint16(length));
            row.push_back(lastIndex);
            x += length;
        }
        const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char *>(row.data()),
                                                       qsizetype(row.size() * sizeof(quint16)));
        auto known = rowIndexOf.constFind(key);
        if (known == rowIndexOf.constEnd()) {
            known = rowIndexOf.insert(QByteArray(key.constData(), key.size()), quint16(rowStarts.size()));
            rowStarts.append(quint32(runs.size() / 2));
            runs.insert(runs.end(), row.begin(), row.end());
        }
        rowIndex.append(*known);
    }
    rowStarts.append(quint32(runs.size() / 2));

    QByteArray data;
    data.reserve(kHeaderSize + 4 * palette.size() + 2 * rowIndex.size() + 4 * rowStarts.size()
                 + qsizetype(2 * runs.size()));
    append16(data, quint32(width));
    append16(data, quint32(height));
    append16(data, quint32(palette.size()));
    append16(data, quint32(rowStarts.size() - 1));
    for (const QRgb colour : palette)
        append32(data, colour);
    for (const quint16 index : rowIndex)
        append16(data, index);
    for (const quint32 start : rowStarts)
        append32(data, start);
    const qsizetype at = data.size();
    data.resize(at + qsizetype(2 * runs.size()));
    qToLittleEndian<quint16>(runs.data(), qsizetype(runs.size()), data.data() + at);
    return fromData(data, image.devicePixelRatio());
}

RunLengthImage RunLengthImage::fromData(const QByteArray &data, qreal devicePixelRatio)
{
    if (data.size() < kHeaderSize)
        return RunLengthImage();
    const auto *at = reinterpret_cast<const uchar *>(data.constData());
    RunLengthImage image;
    image.m_width = word(at, 0);
    image.m_height = word(at, 1);
    image.m_colourCount = word(at, 2);
    image.m_rowCount = word(at, 3);
    image.m_palette = at + kHeaderSize;
    image.m_rowIndex = image.m_palette + 4 * qsizetype(image.m_colourCount);
    image.m_rowStarts = image.m_rowIndex + 2 * qsizetype(image.m_height);
    image.m_runs = image.m_rowStarts + 4 * (qsizetype(image.m_rowCount) + 1);
    if (image.m_width == 0 || image.m_height == 0 || image.m_rowCount == 0 || image.m_runs > at + data.size())
        return RunLengthImage();
    image.m_runCount = quint32((at + data.size() - image.m_runs) / kRunSize);

    // Every row must name a distinct row, every run a colour, and every
    // distinct row must add up to the width: then painting cannot overrun.
    for (int y = 0; y < image.m_height; ++y) {
        if (word(image.m_rowIndex, y) >= image.m_rowCount)
            return RunLengthImage();
    }
    for (int row = 0; row < image.m_rowCount; ++row) {
        const quint32 first = dword(image.m_rowStarts, row);
        const quint32 last = dword(image.m_rowStarts, row + 1);
        if (first > last || last > image.m_runCount)
            return RunLengthImage();
        qint64 width = 0;
        for (quint32 run = first; run < last; ++run) {
            width += word(image.m_runs, 2 * qsizetype(run));
            if (word(image.m_runs, 2 * qsizetype(run) + 1) >= image.m_colourCount)
                return RunLengthImage();
        }
        if (width != image.m_width)
            return RunLengthImage();
    }
    image.m_data = data;
    image.m_ratio = devicePixelRatio;
    return image;
}

void RunLengthImage::decodeRow(int y, QRgb *out) const
{
    // The row is already filled with the first colour, the top left pixel's
    // (the background, in every picture here): only the other runs are written.
    const int row = word(m_rowIndex, y);
    const uchar *run = m_runs + kRunSize * qsizetype(dword(m_rowStarts, row));
    const uchar *const end = m_runs + kRunSize * qsizetype(dword(m_rowStarts, row + 1));
    for (; run != end; run += kRunSize) {
        const int length = word(run, 0);
        const int colour = word(run, 1);
        if (colour != 0)
            std::fill_n(out, length, QRgb(dword(m_palette, colour)));
        out += length;
    }
}

void RunLengthImage::paint(QPainter &painter, const QRect &area) const
{
    if (isNull())
        return;
    const int top = std::clamp(int(std::floor(area.top() * m_ratio)), 0, m_height);
    const int bottom = std::clamp(int(std::ceil((area.bottom() + 1) * m_ratio)), top, m_height);
    if (top == bottom)
        return;

    const int chunkRows = std::max(1, int(kChunkBytes / (m_width * sizeof(QRgb))));
    QImage chunk(m_width, std::min(chunkRows, bottom - top), QImage::Format_RGB32);
    painter.save();
    // Device pixels: the image is this ratio's own drawing, never scaled.
    painter.setWorldTransform(QTransform::fromScale(1 / m_ratio, 1 / m_ratio), true);
    const QRgb first = dword(m_palette, 0);
    for (int y = top; y < bottom; y += chunk.height()) {
        const int rows = std::min(chunk.height(), bottom - y);
        chunk.fill(first);
        for (int i = 0; i < rows; ++i) {
            auto *line = reinterpret_cast<QRgb *>(chunk.scanLine(i));
            if (i > 0 && word(m_rowIndex, y + i) == word(m_rowIndex, y + i - 1))
                std::copy_n(reinterpret_cast<const QRgb *>(chunk.constScanLine(i - 1)), m_width, line);
            else
                decodeRow(y + i, line);
        }
        painter.drawImage(QPoint(0, y), chunk, QRect(0, 0, m_width, rows));
    }
    painter.restore();
}

QImage RunLengthImage::toImage() const
{
    if (isNull())
        return QImage();
    QImage image(m_width, m_height, QImage::Format_RGB32);
    image.fill(dword(m_palette, 0));
    for (int y = 0; y < m_height; ++y)
        decodeRow(y, reinterpret_cast<QRgb *>(image.scanLine(y)));
    image.setDevicePixelRatio(m_ratio);
    return image;
}

} // namespace kelvarion
