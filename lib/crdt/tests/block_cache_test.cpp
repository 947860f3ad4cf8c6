// Released blocks are handed out again whole or in parts, join their neighbours, and never exceed
// the cache's bound: what does not fit is returned to the kernel.
#include "lib/crdt/src/block_cache.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>

namespace orvella::crdt::detail {
namespace {

constexpr std::size_t unit = std::size_t{2} << 20;

TEST(BlockCache, HandsOutKeptBlocksInPartsAndJoinsNeighboursWithinItsBound) {
    void* const mapping =
        mmap(nullptr, 4 * unit, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    auto* const start = static_cast<std::byte*>(mapping);
    BlockCache cache(3 * unit);

    // Only the first unit of the second block fits; the rest is unmapped at once.
    cache.keep(start, 2 * unit);
    cache.keep(start + 2 * unit, 2 * unit);
    EXPECT_EQ(cache.take(4 * unit), nullptr);

    // The two kept blocks joined into one range, served smallest fit first.
    EXPECT_EQ(cache.take(2 * unit), start);
    EXPECT_EQ(cache.take(unit), start + 2 * unit);
    EXPECT_EQ(cache.take(unit), nullptr);

    // Released in either order, neighbours join again and serve a block as large as both.
    cache.keep(start + 2 * unit, unit);
    cache.keep(start, 2 * unit);
    void* const joined = cache.take(3 * unit);
    EXPECT_EQ(joined, start);
    static_cast<std::byte*>(joined)[3 * unit - 1] = std::byte{1};  // still mapped
    munmap(start, 3 * unit);
}

}  // namespace
}  // namespace orvella::crdt::detail
