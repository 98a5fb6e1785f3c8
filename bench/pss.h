// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <fstream>
#include <string>

namespace kelvarion::bench {

// One field of /proc/PROCESS/smaps_rollup ("Pss:", "Private_Dirty:") in KiB,
// for a process ("self" or a pid), or -1.
inline long rollupKiB(const std::string &field, const std::string &process = "self")
{
    std::ifstream rollup("/proc/" + process + "/smaps_rollup");
    std::string key;
    long value = -1;
    while (rollup >> key) {
        if (key == field) {
            rollup >> value;
            break;
        }
        rollup.ignore(4096, '\n');
    }
    return value;
}

// The proportional set size: shared pages divided among the processes that
// map them, so it moves with whatever else runs.
inline long pssKiB(const std::string &process = "self")
{
    return rollupKiB("Pss:", process);
}

// The pages the process wrote and no other process maps: what it adds itself.
inline long privateDirtyKiB(const std::string &process = "self")
{
    return rollupKiB("Private_Dirty:", process);
}

} // namespace kelvarion::bench
