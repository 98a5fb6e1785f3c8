// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/workspace_follower.h"

#include <algorithm>

namespace kelvarion::workspaces {
namespace {

// Whether workspace is one that was asked for window, forgetting it and the
// requests before it: those the manager refused or passed over.
bool answersRequest(std::vector<std::uint32_t> &requested, std::uint32_t workspace)
{
    const auto answered = std::find(requested.begin(), requested.end(), workspace);
    if (answered == requested.end())
        return false;
    requested.erase(requested.begin(), answered + 1);
    return true;
}

} // namespace

FollowerDecision decideFollow(const FollowerMemory &memory, const Pair &now,
                              const std::array<std::uint64_t, 2> &lastNotice)
{
    FollowerDecision decision{memory, std::nullopt};
    FollowerMemory &next = decision.memory;
    std::array<bool, 2> movedByUser{};
    for (Window i : {Dialog, Owner})
        movedByUser[i] = now[i] && now[i] != memory.known[i] && !answersRequest(next.requested[i], *now[i]);
    const bool joining = !memory.joined && now[Dialog];
    next.joined = memory.joined || joining;
    next.known = now;
    if (!now[Dialog] || !now[Owner] || *now[Dialog] == *now[Owner])
        return decision;
    Window leader;
    if (joining)
        leader = Owner; // where the manager first put the dialog is not the user's choice
    else if (movedByUser[Dialog] && movedByUser[Owner])
        leader = lastNotice[Dialog] > lastNotice[Owner] ? Dialog : Owner;
    else if (movedByUser[Dialog] || movedByUser[Owner])
        leader = movedByUser[Dialog] ? Dialog : Owner;
    else
        return decision; // only the manager's answers, one of them a refusal
    const Window follower = leader == Dialog ? Owner : Dialog;
    next.requested[follower].push_back(*now[leader]);
    decision.move = Move{follower, *now[leader]};
    return decision;
}

} // namespace kelvarion::workspaces
