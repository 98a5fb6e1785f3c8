// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

class QScreen;
class QWindow;

namespace kelvarion {

// The part of screen that panels and bars leave free, in logical pixels, for
// window (with its native window) on it: the work area the manager publishes
// or, where it publishes none (awesome, i3), the screen less the struts its
// bars ask for.
QRect freeArea(const QScreen *screen, const QWindow *window);

// screen, in logical pixels, less struts given in device pixels at ratio,
// each rounded up to a whole logical pixel so that no bar is covered. The
// struts are counted from the edges of the X root, which a single screen's
// are.
QRect screenLessStruts(const QRect &screen, const QMargins &struts, qreal ratio);

} // namespace kelvarion
