// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which of a dialog and its owner leads when they stand on two workspaces,
// and where the other goes: decided from the workspaces alone, so that it is
// tested without an X server. The watch that reads them and sends the moves
// is keepOnOneWorkspace() (workspaces.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvarion::workspaces {

enum Window : std::size_t { Dialog, Owner };

// Each window's workspace, in the order of Window; none where the manager
// has not told it yet.
using Pair = std::array<std::optional<std::uint32_t>, 2>;

struct FollowerMemory
{
    // The workspaces as the last decision saw them.
    Pair known;
    // For each window, the workspaces asked for it and not yet seen granted,
    // oldest first, so that a late grant is not taken for the user's move.
    std::array<std::vector<std::uint32_t>, 2> requested;
    // The dialog has been put on the owner's workspace once.
    bool joined = false;
};

struct Move
{
    Window window;
    std::uint32_t to;

    friend bool operator==(const Move &, const Move &) = default;
};

struct FollowerDecision
{
    FollowerMemory memory; // to pass to the next decision
    std::optional<Move> move;
};

// now: the workspaces as the server has them once every notice of a move
// made before has been read; lastNotice: the number of each window's last
// notice of a move, in the order the notices came (larger came later).
// Of two windows the user moved, the one whose notice came last leads: the
// server's timestamps count milliseconds, and two moves (a manager that moves
// a dialog with its owner, then the user's) can share one.
FollowerDecision decideFollow(const FollowerMemory &memory, const Pair &now,
                              const std::array<std::uint64_t, 2> &lastNotice);

} // namespace kelvarion::workspaces
