// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;
class QWindow;

namespace kelvarion {

// What a user can do to a window's workspace or roll it up through the
// window manager's title bar, menu, taskbar or pager, and what the program
// undoes or follows. X11 only (over ewmh_client.h); elsewhere these do
// nothing.

// Unshades window and brings it to the workspace the user is on, unless it
// is on all of them, then calls activate(): at once, and once more when the
// manager has done so, since some (openbox) do not activate a window that
// was rolled up a moment before. Showing it, out of minimised, is the
// toolkit's part; where the manager left it marked hidden though shown
// (fvwm3), it is minimised and shown again, which clears the mark.
void showOnCurrentWorkspace(QWindow *window, const std::function<void()> &activate);

// While context lives, dialog and owner are on one workspace, or on all of
// them together: the dialog joins the owner's as soon as it is managed, and
// after that, whichever of the two the user moves, the other follows
// (workspace_follower.h decides which).
void keepOnOneWorkspace(QWindow *dialog, QWindow *owner, QObject *context);

} // namespace kelvarion
