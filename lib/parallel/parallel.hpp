// Work that falls into independent items (versions to decrypt, chunks of one payload) is cut into
// contiguous slices run side by side. The caller runs one slice itself, so a slice count of one
// costs no thread at all.
#pragma once

#include <cstddef>
#include <functional>

namespace orvella::parallel {

// Runs `body(first, last)` over [0, count) in contiguous slices of at least `min_slice` items, on
// at most `max_workers` threads (the caller's among them) and never more than the processor has.
// Slices differ in size by one item at most. Returns when every slice has ended; an exception
// from a slice is rethrown then, the earliest slice's first. A thread that cannot be started
// leaves its slice to the caller.
void for_each_slice(std::size_t count, std::size_t min_slice, std::size_t max_workers,
                    const std::function<void(std::size_t first, std::size_t last)>& body);

}  // namespace orvella::parallel
