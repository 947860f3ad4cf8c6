// The test process's resident memory, and its highest value over a stretch of the test: what a
// transfer held at its worst, not only what it left behind. The kernel keeps the peak (reset
// through /proc/self/clear_refs), so a peak between two looks is not missed.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace orvella::capabilities::testing {

inline std::int64_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The peak from its construction on.
class PeakResident {
  public:
    PeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

    std::int64_t peak() const {
        std::ifstream status("/proc/self/status");
        std::string field;
        std::int64_t kilobytes = 0;
        while (status >> field) {
            if (field == "VmHWM:") {
                status >> kilobytes;
                break;
            }
        }
        return kilobytes * 1024;
    }
};

}  // namespace orvella::capabilities::testing
