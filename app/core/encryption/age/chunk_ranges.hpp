// Chunks are sealed independently, so a large payload is split into contiguous ranges sealed or
// opened side by side: one thread runs ChaCha20-Poly1305 at about half the speed a gibibyte
// payload needs. The helper threads live only for the call.
#pragma once

#include <cstddef>
#include <functional>

namespace orvella::encryption::age {

// Runs body(first, end) over ranges covering [0, count), and returns when all are done. Small
// payloads run as one range on the calling thread.
void for_each_chunk_range(std::size_t count,
                          const std::function<void(std::size_t first, std::size_t end)>& body);

}  // namespace orvella::encryption::age
