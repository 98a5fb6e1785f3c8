// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>

// What the picture tests look for in a drawn image: ink against the table's
// background, dark ink, and the box that a kind of pixel fills.
namespace kelvarion::testing {

inline bool isInk(QRgb pixel)
{
    return qAbs(qRed(pixel) - 192) + qAbs(qGreen(pixel) - 192) + qAbs(qBlue(pixel) - 218) > 120;
}

inline bool isDark(QRgb pixel)
{
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Bounding box of the pixels in area that satisfy the predicate.
template<typename Predicate>
QRect inkBox(const QImage &image, const QRect &area, Predicate predicate)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (predicate(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace kelvarion::testing
