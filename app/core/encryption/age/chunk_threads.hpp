// Large payloads are sealed and opened on a few threads, each taking a contiguous range of
// chunks: every chunk has its own nonce and tag, so the ranges need nothing from each other.
#pragma once

#include <cstddef>
#include <functional>

namespace orvella::encryption::age {

// How many threads seal or open `count` chunks: one for each 512 KiB of them, so a payload is
// split from 1 MiB on, at least one and at most four and the processor's threads.
std::size_t chunk_threads(std::size_t count);

// Calls `work(part, first, end)` for `parts` contiguous ranges of the chunk indices [0, count),
// in order and of sizes that differ by one at most; range 0 on the calling thread, the others
// each on a thread of its own. Returns once every range is done. A thread that cannot be started
// leaves its range to the calling thread.
void for_each_chunk_range(
    std::size_t count, std::size_t parts,
    const std::function<void(std::size_t part, std::size_t first, std::size_t end)>& work);

}  // namespace orvella::encryption::age
