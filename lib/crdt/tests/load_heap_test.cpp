// A large load in a process where no kept block serves it gives back the heap's free pages as it
// ends, so they do not add to the peak memory of what follows it, and the pages of each large
// block its containers outgrew as it frees it, so they do not add to its own.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/fresh_process.hpp"
#include "lib/crdt/tests/load_budget.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A save of `count` changes, one text each, made in a child process: the blocks of a document made
// here would be kept once it closes and serve the load, as a device's earlier open does.
Bytes save_made_elsewhere(int count) {
    return testing::made_in_child([count] {
        Document document;
        for (int index = 0; index < count; ++index) {
            const std::string text = "text " + std::to_string(index * 7919) + std::string(40, 'x');
            static_cast<void>(document.put(root, "key-" + std::to_string(index), text));
            document.commit();
        }
        return document.save();
    });
}

TEST(LoadHeap, AFreshLargeLoadLeavesNoFreedHeapResident) {
    const Bytes save = save_made_elsewhere(6000);
    ASSERT_GE(save.size(), detail::read_ahead_min_save);
    const auto loaded = Document::load(save);
    ASSERT_TRUE(loaded);
    const std::size_t after_load = testing::resident_kib();
    malloc_trim(0);
    const std::size_t trimmed = testing::resident_kib();
    ASSERT_GT(after_load, 0U);
    EXPECT_LE(after_load - std::min(after_load, trimmed), 64U)
        << after_load << " KiB resident after the load, " << trimmed << " once trimmed";
}

// Kilobytes fewer resident once a block of 512 KiB, all written, is freed to the heap while a
// load of `freed` is in progress, in a fresh process.
std::size_t freed_block_given_back_kib(detail::LoadInProgress::FreedHeap freed) {
    return static_cast<std::size_t>(testing::counted_in_child([freed]() -> std::uint64_t {
        // Blocks of this size from the heap, not mapped apart, as once the heap has freed a few
        // as large; and no trim of the heap's top as a block is freed.
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        const detail::LoadInProgress loading(freed);
        constexpr std::size_t size = std::size_t{512} << 10;
        auto* const block = static_cast<std::uint8_t*>(detail::allocate_block(size, 8));
        std::fill_n(block, size, std::uint8_t{1});
        void* const after = ::operator new(64);  // keeps the block off the heap's top
        const std::size_t before = testing::resident_kib();
        detail::free_block(block, size, 8);
        const std::size_t freed_now = testing::resident_kib();
        ::operator delete(after);
        return before > freed_now ? before - freed_now : 0;
    }));
}

TEST(LoadHeap, AFreshLargeLoadGivesBackTheLargeBlocksItFreesAsItFreesThem) {
    // Sanitizers' heaps give back what they free their own way.
    if (!testing::plain_build) {
        GTEST_SKIP() << "sanitized builds keep their own memory beside each allocation";
    }
    using FreedHeap = detail::LoadInProgress::FreedHeap;
    EXPECT_GE(freed_block_given_back_kib(FreedHeap::given_back_when_fresh), 256U);
    // A load that keeps the heap's free pages for the next one keeps these too.
    EXPECT_LE(freed_block_given_back_kib(FreedHeap::kept), 64U);
}

}  // namespace
}  // namespace orvella::crdt
