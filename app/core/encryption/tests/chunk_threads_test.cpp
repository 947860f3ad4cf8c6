/*
 * Checks how many threads chunk_threads picks for a chunk count and how for_each_chunk_range
 * divides chunks among a given number of parts. The callback may run on several threads at once,
 * so it only records its arguments and thread under a lock; the checks follow on the calling
 * thread once the call has returned.
 */
#include "app/core/encryption/age/chunk_threads.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace orvella::encryption::age {
namespace {

TEST(ChunkThreads, SplitsFromOneMebibyteOnUpToFourThreads) {
    const std::size_t processor_threads = std::max(1U, std::thread::hardware_concurrency());
    // The table matches one thread for every eight chunks, at least 1 and at most 4: 24 gives 3
    // and 38 gives 4. A machine with fewer threads lowers the expectation.
    for (const auto& [count, threads] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, 1}, {1, 1}, {15, 1}, {16, 2}, {24, 3}, {38, 4}, {16'384, 4}}) {
        EXPECT_EQ(chunk_threads(count), std::min(threads, processor_threads)) << count;
    }
}

// The ranges cover every chunk once, in order and evenly, with range 0 on the calling thread and
// every other on a thread of its own; more parts than chunks leave some ranges empty.
TEST(ChunkThreads, RangesCoverEveryChunkInOrderOnTheirOwnThreads) {
    struct Range {
        std::size_t part;
        std::size_t first;
        std::size_t end;
        std::thread::id thread;
    };
    for (const std::size_t count : {0U, 1U, 3U, 16U, 38U, 101U}) {
        for (std::size_t parts = 1; parts <= 5; ++parts) {
            std::mutex mutex;
            std::vector<Range> ranges;
            for_each_chunk_range(
                count, parts, [&](std::size_t part, std::size_t first, std::size_t end) {
                    const std::lock_guard lock(mutex);
                    ranges.push_back({part, first, end, std::this_thread::get_id()});
                });
            ASSERT_EQ(ranges.size(), parts) << count << " in " << parts;
            // Threads may record their ranges in any order.
            std::ranges::sort(ranges, {}, &Range::part);
            std::size_t next = 0;
            for (std::size_t part = 0; part < parts; ++part) {
                const Range& range = ranges[part];
                EXPECT_EQ(range.part, part);
                EXPECT_EQ(range.first, next) << count << " in " << parts << ", part " << part;
                // For 101 chunks in 4 parts, each range holds 25 or 26.
                EXPECT_LE(range.end - range.first, count / parts + 1);
                EXPECT_GE(range.end - range.first, count / parts);
                EXPECT_EQ(range.thread == std::this_thread::get_id(), part == 0);
                for (std::size_t other = 0; other < part; ++other) {
                    // A joined thread's id may be given out again, so distinct ids are certain
                    // only when no thread is joined before the last one has started.
                    EXPECT_NE(range.thread, ranges[other].thread);
                }
                next = range.end;
            }
            EXPECT_EQ(next, count) << count << " in " << parts;
        }
    }
}

}  // namespace
}  // namespace orvella::encryption::age
