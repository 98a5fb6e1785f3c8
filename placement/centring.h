// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMarginsF>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace kelvarion {

// A window manager puts its frame around a window's client area; the frame's
// extents are the margins it adds. All values are in the same units.

// Where the client area goes so that its frame is centred on centre.
QPoint clientOriginCentredOn(QSize client, const QMarginsF &frame, QPointF centre);

// The same, centred on area; along an axis where the frame is larger than
// area, its top or left edge stays at area's, so the title bar and the
// top-left corner can still be reached.
QPoint clientOriginOnArea(QSize client, const QMarginsF &frame, const QRect &area);

} // namespace kelvarion
