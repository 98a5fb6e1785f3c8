// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/free_area.h"

#include "window_manager/ewmh_client.h"

#include <QScreen>
#include <QWindow>

#include <cmath>

namespace kelvarion {

// Takes the toolkit's work area if it differs from the whole screen, and otherwise has
// screenLessStruts turn any struts found into logical pixels and cut them from the screen's edges.
QRect freeArea(const QScreen *screen, const QWindow *window)
{
    const QRect available = screen->availableGeometry();
    // The toolkit reads _NET_WORKAREA alone: without it, the whole screen.
    if (available != screen->geometry())
        return available;
    if (const auto struts = ewmh::strutsWithoutWorkArea(ewmh::idOf(window)))
        return screenLessStruts(screen->geometry(), *struts, screen->devicePixelRatio());
    // Equal to the whole screen here, since no struts were found either.
    return available;
}

QRect screenLessStruts(const QRect &screen, const QMargins &struts, qreal ratio)
{
    // At ratio 1.5 a strut of 40 gives 26.67, so 27; 26 would overlap the bar by one device pixel.
    const auto logical = [ratio](int device) { return int(std::ceil(device / ratio)); };
    return screen.marginsRemoved(
        QMargins(logical(struts.left()), logical(struts.top()), logical(struts.right()), logical(struts.bottom())));
}

} // namespace kelvarion
