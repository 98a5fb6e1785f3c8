// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "table_window/picture/run_length_image.h"

#include <QLabel>

namespace kelvarion {

// A label for one of the maker's addresses: black text, left-aligned, on a
// coloured background. It holds a fixed text at a fixed size, so it paints
// from the run-length image drawn at build time for its ratio, or drawn once
// on first need: loading the narrow face and shaping its text would be the
// dearest part of start-up and of a repaint of the main window. The image is
// drawn anew when the font or the colours change.
class ContactLabel : public QLabel
{
    Q_OBJECT

public:
    // address: the index in kContactAddresses.
    ContactLabel(int address, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Whether it still has the font, colours and size it was made with, the
    // ones its shared picture is drawn in.
    bool hasStandardLook() const;
    void drawLabel(QPainter &painter) const;

    int m_address;
    RunLengthImage m_picture;
    qreal m_pictureRatio = 0;
};

} // namespace kelvarion
