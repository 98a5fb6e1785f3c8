// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <array>

namespace kelvarion {

// The maker's addresses under the table, with their labels' places in the
// main window. The build draws their pictures from here too.
struct ContactAddress
{
    const char *text;
    QRect geometry;
};

inline constexpr std::array<ContactAddress, 3> kContactAddresses{{
    {"www.kelvarion.example", QRect(114, 502, 121, 17)},
    {"kv@kelvarion.example", QRect(247, 502, 97, 17)},
    {"tm@kelvarion.example", QRect(357, 502, 97, 17)},
}};

} // namespace kelvarion
