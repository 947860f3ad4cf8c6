// Work that falls into independent items (versions to decrypt, chunks of one payload) is cut into
// contiguous slices run side by side. The caller runs one slice itself, so a slice count of one
// costs no thread at all. Items that must then be used one after another, in their order (versions
// to apply), are made side by side and used by the caller as each becomes ready.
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

// Runs `make(i)` for every i in [0, count) on at most `max_workers` threads (the caller's among
// them, at least `min_per_worker` items each, never more than the processor has), taking the items
// up in order, and `use(i)` on the caller's thread in order of i, each once its `make(i)` has
// returned: the caller uses every item that is ready and makes the next one itself while it waits.
// Once `use` returns false, no further item is made or used. An exception from `make(i)` is
// rethrown in place of `use(i)`, one from `use` as it is; every thread has ended by then.
void for_each_in_order(std::size_t count, std::size_t min_per_worker, std::size_t max_workers,
                       const std::function<void(std::size_t index)>& make,
                       const std::function<bool(std::size_t index)>& use);

}  // namespace orvella::parallel
