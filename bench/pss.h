#pragma once

#include <fstream>
#include <string>

namespace kelvarion::bench {

// The proportional set size of a process ("self" or a pid) in KiB, or -1.
inline long pssKiB(const std::string &process = "self")
{
    std::ifstream rollup("/proc/" + process + "/smaps_rollup");
    std::string key;
    long value = -1;
    while (rollup >> key) {
        if (key == "Pss:") {
            rollup >> value;
            break;
        }
        rollup.ignore(4096, '\n');
    }
    return value;
}

} // namespace kelvarion::bench
