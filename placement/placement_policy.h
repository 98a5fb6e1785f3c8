// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMarginsF>

#include <functional>

class QObject;
class QWindow;

namespace kelvarion {

// The frame that the window manager will put around window, in the window's
// logical pixels, known before the window is first mapped so that it can be
// placed frame and all without a visible jump. The window must have its
// native window, with the flags it will be shown with.
//
// The manager is asked once per process for each kind of window (its flags):
// the first window of a kind waits, boundedly, for the answer to
// _NET_REQUEST_FRAME_EXTENTS, and each later one takes the frame that the
// last of its kind was given once mapped. Empty where none is known (no X11,
// no manager, or a first window that the manager does not tell).
QMarginsF frameExtentsBeforeMapping(QWindow *window);

// Asks the manager now for the frame of window's kind, which
// frameExtentsBeforeMapping() then waits for: the manager answers while the
// program builds the rest of its window. The window must have its native
// window, with the flags and size it will be shown with.
void askFrameExtentsEarly(QWindow *window);
// Earlier still, for the program once the toolkit has connected: the
// question's own connection opened and the manager found on a thread of its
// own while the table is built, so that its question goes out the moment
// its native window is made.
void prepareFrameQuestion();

// Places window with place(frame): at once, with the frame known before
// mapping, and once more when the manager then gives it another frame. The
// watch ends as soon as the mapped window's frame is known, or with context,
// so that a later change of the frame (a theme, a new manager) never moves a
// window the user has moved.
//
// Which path each manager takes, as seen under Debian 12's:
// - told before mapping (the request answered): openbox, xfwm4, metacity,
//   mutter and icewm, for both windows;
// - told only once mapped: kwin, which does not offer the request; the first
//   window of each kind is moved once then, and later information windows
//   take the frame the first was given and open in place;
// - never told: no manager, or not X11; the client area alone is placed.
void placeWithFrame(QWindow *window, QObject *context, std::function<void(const QMarginsF &frame)> place);

} // namespace kelvarion
