// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>

class QPainter;

// The drawn short-form periodic table, 598 x 501 logical pixels. It is drawn
// for each device pixel ratio (at some by the build, see built_in_pictures.h),
// never scaled from another.
namespace kelvarion::TablePicture {

inline constexpr QColor kBackground(192, 192, 218);

QSize size();

// The bold serif face that every text of the picture is drawn in. The glyph
// test asks for it, so that a face without Cyrillic or Latin letters shows.
QFont typeface();

void draw(QPainter &painter);
QImage image(qreal devicePixelRatio);

} // namespace kelvarion::TablePicture
