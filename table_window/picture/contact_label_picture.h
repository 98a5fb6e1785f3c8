// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

// A contact label as it looks: text left-aligned and centred from top to
// bottom, on a background, in the painter's font. The label paints with it,
// and the build draws the labels' built-in pictures with it.
namespace kelvarion::ContactLabelPicture {

inline constexpr QColor kBackground(128, 128, 255);
inline constexpr QColor kTextColour(0, 0, 0);

void draw(QPainter &painter, const QRect &rect, const QString &text, const QColor &background = kBackground,
          const QColor &textColour = kTextColour);
// The picture of a label of size in the narrow dialog face, in the colours above.
QImage image(const QString &text, QSize size, qreal devicePixelRatio);

} // namespace kelvarion::ContactLabelPicture
