/*
 * Splits work between std::jthread workers and the calling thread, in two ways. One cuts the range
 * into fixed slices before any thread starts. The other lets threads draw indices from a shared
 * counter while the caller consumes the results in order. Both take their thread number from the
 * same helper and run a plain loop on the caller when it gives one. Exceptions are kept beside the
 * slice or item that raised them and rethrown on the caller.
 */
#include "lib/parallel/parallel.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace orvella::parallel {

namespace {

// Asked once: the library reads it from the system (sysfs) on every call.
std::size_t processor_count() {
    // hardware_concurrency() may return 0 when the number is unknown; that counts as one.
    static const std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    return processors;
}

// At least one, even for too few items: 7 items with a minimum of 8 give 0, raised to 1; 200 with
// a minimum of 8 give 25, cut to 4 by four workers on four processors. The inner max keeps the
// upper bound from falling below the lower one, which std::clamp does not allow.
std::size_t slice_count(std::size_t count, std::size_t min_slice, std::size_t max_workers) {
    const std::size_t processors = processor_count();
    const std::size_t by_size = count / std::max<std::size_t>(min_slice, 1);
    return std::clamp<std::size_t>(by_size, 1,
                                   std::max<std::size_t>(std::min(max_workers, processors), 1));
}

}  // namespace

void for_each_slice(std::size_t count, std::size_t min_slice, std::size_t max_workers,
                    const std::function<void(std::size_t first, std::size_t last)>& body) {
    if (count == 0) {
        return;
    }
    const std::size_t slices = slice_count(count, min_slice, max_workers);
    // Multiplying before dividing spreads the remainder: 10 items in 4 slices start at 0, 2, 5 and
    // 7.
    const auto bound = [&](std::size_t slice) { return count * slice / slices; };
    if (slices == 1) {
        body(0, count);
        return;
    }
    std::vector<std::exception_ptr> failures(slices);
    const auto run = [&](std::size_t slice) {
        // An exception leaving a thread's function would end the process, and one leaving the
        // caller's slice would skip those left over.
        try {
            body(bound(slice), bound(slice + 1));
        } catch (...) {
            failures[slice] = std::current_exception();
        }
    };
    {
        // Joined when leaving, after the caller's own slices.
        std::vector<std::jthread> workers;
        workers.reserve(slices - 1);
        std::vector<std::size_t> left_over;
        for (std::size_t slice = 1; slice < slices; ++slice) {
            try {
                workers.emplace_back(run, slice);
            } catch (const std::system_error&) {
                left_over.push_back(slice);  // no thread to be had: the caller runs it
            }
        }
        run(0);
        for (const std::size_t slice : left_over) {
            run(slice);
        }
    }
    // The workers are joined by now, so the slots are read without a lock.
    for (const auto& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

void for_each_in_order(std::size_t count, std::size_t min_per_worker, std::size_t max_workers,
                       const std::function<void(std::size_t index)>& make,
                       const std::function<bool(std::size_t index)>& use) {
    const std::size_t workers = count == 0 ? 0 : slice_count(count, min_per_worker, max_workers);
    if (workers <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            make(index);
            if (!use(index)) {
                return;
            }
        }
        return;
    }
    struct Item {
        std::atomic<bool> made{false};
        std::exception_ptr failure;
    };
    std::vector<Item> items(count);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    // Makes the first item nobody has taken up; false once none is left or the caller stopped.
    const auto make_next = [&] {
        // Relaxed is enough: a thread that sees the stop late only makes an item that goes unused.
        if (stopped.load(std::memory_order_relaxed)) {
            return false;
        }
        const std::size_t index = next.fetch_add(1, std::memory_order_relaxed);
        if (index >= count) {
            return false;
        }
        try {
            make(index);
        } catch (...) {
            items[index].failure = std::current_exception();
        }
        // Set after a failure too, or the caller would wait forever. The release store pairs with
        // the caller's acquire load, which then sees the failure and all that `make` wrote.
        items[index].made.store(true, std::memory_order_release);
        items[index].made.notify_one();
        return true;
    };
    // Joined when leaving, after the stop below: a thread ends with the item it is making.
    std::vector<std::jthread> threads;
    threads.reserve(workers - 1);
    for (std::size_t worker = 1; worker < workers; ++worker) {
        try {
            threads.emplace_back([&] {
                while (make_next()) {
                }
            });
        } catch (const std::system_error&) {
            break;  // no thread to be had: the caller makes what is left
        }
    }
    // Declared after the threads, so destroyed before them: the stop is set before the joins,
    // which would otherwise last until every item was made.
    struct StopOnExit {
        std::atomic<bool>& stopped;
        ~StopOnExit() { stopped.store(true, std::memory_order_relaxed); }
    } const stop_on_exit{stopped};
    for (std::size_t index = 0; index < count; ++index) {
        while (!items[index].made.load(std::memory_order_acquire)) {
            if (!make_next()) {
                // Nothing is left to take up, so another thread is already making this item and
                // will wake the caller.
                items[index].made.wait(false, std::memory_order_acquire);
            }
        }
        if (items[index].failure) {
            std::rethrow_exception(items[index].failure);
        }
        if (!use(index)) {
            return;
        }
    }
}

}  // namespace orvella::parallel
