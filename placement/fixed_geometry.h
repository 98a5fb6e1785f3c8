// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWindow;

namespace kelvarion {

// Keeps a window of fixed size (its minimum and maximum sizes equal) at that
// size, for the window's life: some managers grant full screen, or a pager's
// resize, against the size hints. The window then leaves full screen (and
// maximised, where granted), asks for its own size back, and goes back to
// where it stood before at that size.
void keepFixedGeometry(QWindow *window);

} // namespace kelvarion
