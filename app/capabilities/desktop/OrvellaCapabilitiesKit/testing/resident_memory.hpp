// The test process's resident memory, read from /proc/self/statm, and its highest value while
// the event loop turns: what a transfer held at its worst, not only what it left behind.
#pragma once

#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <fstream>

namespace orvella::capabilities::testing {

inline std::int64_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Samples the resident memory every few milliseconds from its construction on.
class PeakResident {
  public:
    PeakResident() : peak_(resident_bytes()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { sample(); });
        timer_.start(2);
    }
    std::int64_t peak() {
        sample();
        return peak_;
    }

  private:
    void sample() { peak_ = std::max(peak_, resident_bytes()); }

    QTimer timer_;
    std::int64_t peak_;
};

}  // namespace orvella::capabilities::testing
