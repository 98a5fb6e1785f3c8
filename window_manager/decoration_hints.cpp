// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/decoration_hints.h"

#include "window_manager/ewmh_client.h"

#include <QWindow>

namespace kelvarion {

void askForTitleOnly(QWindow *window)
{
    if (!window || !ewmh::available())
        return;
    // flags, functions, decorations, input mode, status
    constexpr std::uint32_t kFunctions = 1 << 0, kDecorations = 1 << 1;
    constexpr std::uint32_t kMove = 1 << 2;
    constexpr std::uint32_t kBorder = 1 << 1, kTitle = 1 << 3;
    ewmh::setMotifHints(ewmh::idOf(window), {kFunctions | kDecorations, kMove, kBorder | kTitle, 0, 0});
}

} // namespace kelvarion
