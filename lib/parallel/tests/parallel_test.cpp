#include "lib/parallel/parallel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvella::parallel {
namespace {

struct Slices {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    std::set<std::thread::id> threads;
};

TEST(ForEachSlice, CoversEveryItemOnceInContiguousSlicesOnBoundedThreads) {
    struct Case {
        std::size_t count, min_slice, max_workers;
    };
    for (const Case c : {Case{0, 1, 4}, Case{1, 1, 4}, Case{7, 8, 4}, Case{16, 8, 4},
                         Case{200, 8, 4}, Case{201, 1, 3}, Case{5, 1, 1}, Case{9, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.count << " items, slices of " << c.min_slice
                                        << ", workers " << c.max_workers);
        Slices slices;
        std::vector<std::atomic<int>> visits(c.count);
        for_each_slice(c.count, c.min_slice, c.max_workers,
                       [&](std::size_t first, std::size_t last) {
                           const std::scoped_lock lock(slices.mutex);
                           slices.seen.emplace_back(first, last);
                           slices.threads.insert(std::this_thread::get_id());
                           for (std::size_t i = first; i < last; ++i) {
                               ++visits[i];
                           }
                       });
        for (const auto& visit : visits) {
            EXPECT_EQ(visit.load(), 1);
        }
        EXPECT_LE(slices.threads.size(), std::max<std::size_t>(c.max_workers, 1));
        for (const auto& [first, last] : slices.seen) {
            EXPECT_LT(first, last);
            if (c.min_slice > 0 && c.count >= c.min_slice) {
                EXPECT_GE(last - first, c.min_slice);
            }
        }
        // Too few items for two slices: the caller runs them all, on its own thread.
        if (c.count > 0 && c.count < 2 * std::max<std::size_t>(c.min_slice, 1)) {
            ASSERT_EQ(slices.seen.size(), 1U);
            EXPECT_EQ(*slices.threads.begin(), std::this_thread::get_id());
        }
    }
}

TEST(ForEachSlice, RethrowsTheEarliestSlicesFailureAfterEverySliceEnded) {
    std::atomic<std::size_t> covered = 0;
    try {
        for_each_slice(64, 1, 4, [&](std::size_t first, std::size_t last) {
            covered += last - first;
            throw std::runtime_error("slice at " + std::to_string(first));
        });
        FAIL() << "no failure rethrown";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "slice at 0");
        EXPECT_EQ(covered.load(), 64U);
    }
}

}  // namespace
}  // namespace orvella::parallel
