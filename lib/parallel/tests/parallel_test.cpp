/*
 * Runs both functions over small tables of sizes and limits and checks what their callbacks saw.
 * Callbacks that may run on several threads record into atomics or under a mutex; the results are
 * checked after the call has returned, when no worker is left. Thread numbers are checked only
 * against an upper limit, so the tests hold on a machine with any number of processors.
 */
#include "lib/parallel/parallel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace orvella::parallel {
namespace {

// What the slices report about themselves; the mutex guards both containers, as slices run side by
// side.
struct Slices {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    std::set<std::thread::id> threads;
};

TEST(ForEachSlice, CoversEveryItemOnceInContiguousSlicesOnBoundedThreads) {
    struct Case {
        std::size_t count, min_slice, max_workers;
    };
    // The cases take in no items, fewer items than one slice (7 of at least 8), exactly two
    // slices' worth (16), an uneven count (201), a single worker, and a minimum of 0, which counts
    // as 1.
    for (const Case c : {Case{0, 1, 4}, Case{1, 1, 4}, Case{7, 8, 4}, Case{16, 8, 4},
                         Case{200, 8, 4}, Case{201, 1, 3}, Case{5, 1, 1}, Case{9, 0, 4}}) {
        SCOPED_TRACE(testing::Message() << c.count << " items, slices of " << c.min_slice
                                        << ", workers " << c.max_workers);
        Slices slices;
        // One counter per item, so that an item left out shows as 0 and one covered by two slices
        // as 2.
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
            // With fewer items than the minimum the only slice is shorter than it: 7 items give
            // one slice of 7.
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

// Every slice throws, so the sum reaches 64 only if a failure in one keeps none of the others from
// running. With four slices they start at 0, 16, 32 and 48, and the failure from 0 must win
// whichever was thrown first.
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

TEST(ForEachInOrder, UsesEachMadeItemOnceInOrderOnTheCallersThreadUntilUseStops) {
    struct Case {
        std::size_t count, min_per_worker, max_workers;
        std::optional<std::size_t> stop_at;
    };
    // The stops fall on the first item (0), in the middle (37) and on the last of 200 (199), where
    // nothing is left to cut off. The first three cases and the one with a single worker stay on
    // the caller's thread.
    for (const Case c : {Case{0, 1, 4, {}}, Case{1, 1, 4, {}}, Case{7, 8, 4, {}},
                         Case{200, 16, 4, {}}, Case{201, 1, 3, {}}, Case{64, 1, 4, 0},
                         Case{200, 16, 4, 37}, Case{200, 16, 4, 199}, Case{5, 1, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.min_per_worker
                                        << " a worker, workers " << c.max_workers << ", stop at "
                                        << (c.stop_at ? std::to_string(*c.stop_at) : "none"));
        std::vector<std::atomic<int>> made(c.count);
        std::vector<std::size_t> used;
        std::mutex mutex;
        std::set<std::thread::id> threads;
        bool used_elsewhere = false;
        const auto caller = std::this_thread::get_id();
        for_each_in_order(
            c.count, c.min_per_worker, c.max_workers,
            [&](std::size_t index) {
                {
                    const std::scoped_lock lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                ++made[index];
            },
            [&](std::size_t index) {
                // A plain bool and an unlocked vector are enough here, since `use` runs on the
                // caller's thread alone; the flag checks just that.
                used_elsewhere = used_elsewhere || std::this_thread::get_id() != caller;
                // Made before it is used, and seen whole by the caller.
                EXPECT_EQ(made[index].load(), 1) << index;
                used.push_back(index);
                return !c.stop_at || index != *c.stop_at;
            });
        // The item at which `use` returns false has itself been used: a stop at 37 leaves 38 uses,
        // 0 to 37.
        const std::size_t used_count = c.stop_at ? *c.stop_at + 1 : c.count;
        ASSERT_EQ(used.size(), used_count);
        for (std::size_t i = 0; i < used.size(); ++i) {
            EXPECT_EQ(used[i], i);
        }
        for (const auto& item : made) {
            // Not exactly one: after a stop, items further on may have been made ahead or never
            // taken up, depending on timing.
            EXPECT_LE(item.load(), 1);
        }
        EXPECT_FALSE(used_elsewhere);
        EXPECT_LE(threads.size(), std::max<std::size_t>(c.max_workers, 1));
    }
}

// Runs once with `make` throwing and once with `use` throwing, both first at item 41; the message
// tells which callback and which item the exception came from.
TEST(ForEachInOrder, AFailureToMakeAnItemIsThrownInPlaceOfItsUseAfterEveryEarlierOne) {
    constexpr std::size_t failing = 41;
    for (const bool use_throws : {false, true}) {
        SCOPED_TRACE(use_throws ? "use throws" : "make throws");
        std::vector<std::size_t> used;
        try {
            for_each_in_order(
                200, 8, 4,
                [&](std::size_t index) {
                    // Every item from 41 on fails, so a later one may fail earlier in time on
                    // another thread. The caller must still receive the failure of 41, the first
                    // it reaches in order.
                    if (!use_throws && index >= failing) {
                        throw std::runtime_error("made " + std::to_string(index));
                    }
                },
                [&](std::size_t index) {
                    if (use_throws && index == failing) {
                        throw std::runtime_error("used " + std::to_string(index));
                    }
                    used.push_back(index);
                    return true;
                });
            FAIL() << "no failure rethrown";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      (use_throws ? "used " : "made ") + std::to_string(failing));
        }
        // Items 0 to 40 were used, 41 in all, and nothing after the failure.
        EXPECT_EQ(used.size(), failing);
    }
}

}  // namespace
}  // namespace orvella::parallel
