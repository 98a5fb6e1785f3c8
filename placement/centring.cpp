// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/centring.h"

#include <QRectF>

#include <cmath>

namespace kelvarion {

QPoint clientOriginCentredOn(QSize client, const QMarginsF &frame, QPointF centre)
{
    return QPoint(qRound(centre.x() - (frame.left() + client.width() + frame.right()) / 2 + frame.left()),
                  qRound(centre.y() - (frame.top() + client.height() + frame.bottom()) / 2 + frame.top()));
}

QPoint clientOriginOnArea(QSize client, const QMarginsF &frame, const QRect &area)
{
    const QRectF bounds(area);
    QPoint origin = clientOriginCentredOn(client, frame, bounds.center());
    // Where the frame does not fit, it begins at the area's edge, rounded up
    // so that not even part of a pixel of it lies before the area.
    if (frame.left() + client.width() + frame.right() > bounds.width())
        origin.setX(int(std::ceil(bounds.left() + frame.left())));
    if (frame.top() + client.height() + frame.bottom() > bounds.height())
        origin.setY(int(std::ceil(bounds.top() + frame.top())));
    return origin;
}

} // namespace kelvarion
