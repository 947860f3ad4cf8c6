#include "lib/wire/segment.hpp"

#include <atomic>

namespace orvella::wire {

std::uint64_t new_segment_serial() {
    // 64 bits do not wrap in a process's life; 0 stays free for bytes that have no serial.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace orvella::wire
