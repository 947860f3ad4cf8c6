// What this process holds in memory, for the window scenarios that bound it.
#pragma once

#include <fstream>
#include <string>

namespace orvella::kit::ui_testing {

// The process's anonymous resident memory, in KiB: what its heap and mappings hold.
inline long anonymous_resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) {
            return std::stol(line.substr(8));
        }
    }
    return -1;
}

}  // namespace orvella::kit::ui_testing
