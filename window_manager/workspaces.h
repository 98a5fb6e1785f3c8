// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;
class QWindow;

namespace kelvarion {

// What a user can do to a window through the window manager's title bar,
// menu, taskbar or pager, and what the program undoes or follows. X11 only;
// elsewhere these do nothing.

// Unshades window and brings it to the workspace the user is on, unless it
// is on all of them, then calls activate(): at once, and once more when the
// manager has done so, since some (openbox) do not activate a window that
// was rolled up a moment before. Showing it, out of minimised, is the
// toolkit's part.
void showOnCurrentWorkspace(QWindow *window, const std::function<void()> &activate);

// While context lives, dialog and owner are on one workspace, or on all of
// them together: the dialog joins the owner's as soon as it is managed, and
// after that, whichever of the two the user moves, the other follows.
void keepOnOneWorkspace(QWindow *dialog, QWindow *owner, QObject *context);

// Asks the manager for a border and a title on window, and no button, menu
// or icon. Call after the native window exists and before it is shown: the
// toolkit asks for a title bar without buttons by leaving the decorations
// to the manager, and most managers then draw their own buttons.
void askForTitleOnly(QWindow *window);

} // namespace kelvarion
