// Released blocks are handed out again whole or in parts, join their neighbours, and never exceed
// the cache's bound: what does not fit is returned to the kernel. Released heap blocks are handed
// out again at their own size only, within their bound. A load in progress keeps what it releases
// only as far as it took kept blocks.
#include "lib/crdt/src/block_cache.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstddef>
#include <vector>

#include "lib/crdt/src/kept_heap_blocks.hpp"
#include "lib/crdt/src/large_blocks.hpp"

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

TEST(KeptHeapBlocks, HandsOutKeptBlocksAtTheirOwnSizeWithinItsBound) {
    constexpr std::size_t size = 64 << 10;
    KeptHeapBlocks kept(3 * size);
    void* const small = ::operator new(size);
    void* const large = ::operator new(2 * size);
    void* const over = ::operator new(size);
    EXPECT_TRUE(kept.keep(small, size));
    EXPECT_TRUE(kept.keep(large, 2 * size));
    // Past the bound: the caller frees it.
    EXPECT_FALSE(kept.keep(over, size));
    ::operator delete(over);

    // Neither smaller nor larger than asked, so a block is never freed as a size it is not.
    EXPECT_EQ(kept.take(size / 2), nullptr);
    EXPECT_EQ(kept.take(4 * size), nullptr);
    EXPECT_EQ(kept.take(2 * size), large);
    EXPECT_EQ(kept.take(2 * size), nullptr);
    // What was taken is room again under the bound; the cache frees what it still keeps.
    EXPECT_TRUE(kept.keep(large, 2 * size));
    EXPECT_EQ(kept.take(size), small);
    ::operator delete(small);
}

// Whether `bytes` at `block` are still mapped.
bool mapped(void* block, std::size_t bytes) {
    std::vector<unsigned char> pages(bytes / 4096);
    return mincore(block, bytes, pages.data()) == 0 || errno != ENOMEM;
}

TEST(LargeBlocks, ALoadKeepsWhatItReleasesAsFarAsItTookKeptBlocks) {
    if (!maps_blocks) {
        GTEST_SKIP() << "sanitized builds take large blocks from the heap";
    }
    constexpr std::size_t size = 2 * huge_page_size;
    // Far larger than anything kept, so mapped afresh.
    constexpr std::size_t large = 96 * huge_page_size;
    free_block(allocate_block(size, 8), size, 8);
    const LoadInProgress loading;
    void* const taken = allocate_block(size, 8);
    void* const fresh = allocate_block(large, 8);
    // The load took `size` bytes of kept blocks: it gives back as much, and unmaps the rest.
    free_block(taken, size, 8);
    free_block(fresh, large, 8);
    EXPECT_TRUE(mapped(taken, size));
    EXPECT_FALSE(mapped(fresh, large));
}

}  // namespace
}  // namespace orvella::crdt::detail
