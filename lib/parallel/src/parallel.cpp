#include "lib/parallel/parallel.hpp"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace orvella::parallel {

namespace {

// Asked once: the library reads it from the system (sysfs) on every call.
std::size_t processor_count() {
    static const std::size_t processors = std::max(1U, std::thread::hardware_concurrency());
    return processors;
}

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
    const auto bound = [&](std::size_t slice) { return count * slice / slices; };
    if (slices == 1) {
        body(0, count);
        return;
    }
    std::vector<std::exception_ptr> failures(slices);
    const auto run = [&](std::size_t slice) {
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
    for (const auto& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace orvella::parallel
