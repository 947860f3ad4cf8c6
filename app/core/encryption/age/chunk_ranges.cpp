/*
 * Splits chunk indices into nearly equal ranges, hands all but the first to helper threads and
 * works the first on the caller's.
 */
#include "app/core/encryption/age/chunk_ranges.hpp"

#include <algorithm>
#include <thread>
#include <vector>

namespace orvella::encryption::age {

namespace {

// 8 MiB of 64 KiB chunks: below this, starting threads costs more than it saves.
constexpr std::size_t chunks_per_range = 128;
constexpr std::size_t maximum_ranges = 4;

std::size_t range_count(std::size_t count) {
    // hardware_concurrency may return 0, which would put clamp's upper bound below its lower one.
    const std::size_t available = std::max<std::size_t>(1, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / chunks_per_range, 1,
                                   std::min(maximum_ranges, available));
}

}  // namespace

void for_each_chunk_range(std::size_t count,
                          const std::function<void(std::size_t first, std::size_t end)>& body) {
    const std::size_t ranges = range_count(count);
    // Rounded up so the ranges cover everything: 1025 chunks in 4 ranges give 257 each, and the
    // last, from 771, stops at 1025.
    const std::size_t per_range = (count + ranges - 1) / ranges;
    std::vector<std::jthread> helpers;
    helpers.reserve(ranges - 1);
    for (std::size_t first = per_range; first < count; first += per_range) {
        helpers.emplace_back(body, first, std::min(count, first + per_range));
    }
    // The helpers are joined when the vector is destroyed, after this range is done. With a count
    // of 0 no helper starts and body gets (0, 0).
    body(0, std::min(count, per_range));
}

}  // namespace orvella::encryption::age
