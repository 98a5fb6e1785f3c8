// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;
class QWindow;

namespace kelvarion {

// Asks, with window as the requestor, whether the window manager answers a
// conversion of its manager selection (ICCCM's WM_Sn, target TIMESTAMP):
// kwin, mutter and metacity do, openbox, xfwm4 and icewm do not. Call once
// the native window exists; X11 only, elsewhere it does nothing.
void learnWhetherManagerAnswers(QWindow *window);

// For a dialog seen minimised while its owner is not: calls bringBack()
// unless the manager turns out to minimise the owner along with it. kwin
// minimises a modal dialog's owner a moment after the dialog, within the
// same request, so the owner's state is read only once the manager has
// answered a request sent after the dialog's change, and so has finished
// the minimise; where it does not answer, or not on X11, it is read at once.
// Nothing is called once context is gone.
void unlessOwnerMinimisedToo(QWindow *dialog, QWindow *owner, QObject *context, std::function<void()> bringBack);

} // namespace kelvarion
