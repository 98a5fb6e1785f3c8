// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/picture/contact_label_picture.h"

#include "assets/appearance.h"

#include <QPainter>

namespace kelvarion::ContactLabelPicture {

// Fills first, as the text covers only its glyphs' pixels; the caller must have set the painter's
// font.
void draw(QPainter &painter, const QRect &rect, const QString &text, const QColor &background, const QColor &textColour)
{
    painter.fillRect(rect, background);
    painter.setPen(textColour);
    painter.drawText(rect, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

QImage image(const QString &text, QSize size, qreal devicePixelRatio)
{
    // Rounds to whole device pixels: a width of 101 at ratio 1.25 gives 126.
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    // Set before the painter opens, so that it draws in logical units and takes the unscaled size
    // below.
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setFont(narrowDialogFont());
    draw(painter, QRect(QPoint(), size), text);
    return image;
}

} // namespace kelvarion::ContactLabelPicture
