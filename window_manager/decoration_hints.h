// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWindow;

namespace kelvarion {

// Asks the manager for a border and a title on window, and no button, menu
// or icon (Motif's decoration hints, over ewmh_client.h; X11 only). Call
// after the native window exists and before it is shown: the toolkit asks for
// a title bar without buttons by leaving the decorations to the manager, and
// most managers then draw their own buttons.
void askForTitleOnly(QWindow *window);

} // namespace kelvarion
