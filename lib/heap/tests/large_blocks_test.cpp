/*
 * Uses glibc's count of separately mapped blocks to show that, once the allocator is set up, a 40
 * MiB block comes from the heap and that its address is handed out again after it is freed.
 */
#include "lib/heap/large_blocks.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// A block of this size is mapped on its own under glibc's defaults.
constexpr std::size_t view_sized = std::size_t{40} << 20U;

std::size_t mapped_blocks() {
    return mallinfo2().hblks;
}

TEST(LargeBlocks, AreServedFromTheHeapAndKeptForTheNextRender) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring an allocator of their own";
#endif
    orvella::heap::keep_large_blocks_for_reuse();
    // Taken as a baseline, because blocks mapped earlier in the process are counted too.
    const auto mapped_before = mapped_blocks();
    void* first_address = nullptr;
    {
        auto first = std::make_unique_for_overwrite<unsigned char[]>(view_sized);
        std::memset(first.get(), 1, view_sized);
        // Kept as a plain pointer, since the block itself is freed at the end of this scope.
        first_address = first.get();
        EXPECT_EQ(mapped_blocks(), mapped_before);
    }
    auto second = std::make_unique_for_overwrite<unsigned char[]>(view_sized);
    EXPECT_EQ(mapped_blocks(), mapped_before);
    EXPECT_EQ(second.get(), first_address);
}

}  // namespace
