// A load's arena backs with huge pages only room the load surely fills: a huge page is resident
// whole from its first byte touched, so one advised past the load's end held up to 2 MiB for
// nothing. Each arena in a child process of its own, so that no block kept from another arena's
// release serves it with that block's own advice.
#include "lib/crdt/src/load_arena.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/tests/fresh_process.hpp"

namespace orvella::crdt::detail {
namespace {

// Whether the kernel backs with huge pages exactly the room advised for them.
bool huge_pages_when_advised() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(mode, line) && line.find("[madvise]") != std::string::npos;
}

// Bytes resident of the `size` bytes at `start`.
std::size_t resident_bytes(const std::byte* start, std::size_t size) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((size + page - 1) / page);
    if (mincore(const_cast<std::byte*>(start), size, pages.data()) != 0) {
        return size;
    }
    std::size_t resident = 0;
    for (const unsigned char flags : pages) {
        resident += (flags & 1U) != 0 ? page : 0;
    }
    return resident;
}

TEST(LoadArena, TouchesOnlyWhatItStoresPastWhatTheLoadSurelyFills) {
    if (!maps_blocks || !huge_pages_when_advised()) {
        GTEST_SKIP() << "no blocks mapped, or huge pages not given on advice";
    }
    constexpr std::size_t kib = 1024;
    constexpr std::size_t written = 64 * kib;
    struct Case {
        const char* name;
        std::size_t save_size;
        std::size_t resident;  // of the first huge page of the arena's second block, at most
    };
    // The first block is one huge page, never advised; the second, two, the first of them advised
    // unless what the load surely stores (a quarter more than its save) ends inside it, or, for a
    // load already past that, what it stores past it (three times its save): a load past both
    // stores as much as the shapes that store most, which fill it. A log of short notes stores
    // 1.15 times its save: at 1.83 MiB, past its first block, it touched 0.2 MiB of an advised
    // huge page.
    const std::vector<Case> cases = {
        {"a load past what it surely stores, storing 2.25 MiB past that, ends in its second block",
         768 * kib, written},
        {"a load past what it surely stores, storing 4.5 MiB past that, fills its second block",
         1536 * kib, huge_page_size},
        {"a log of 1.83 MiB, storing 2.29 MiB surely, ends in its second block", 1875 * kib,
         written},
        {"a load surely storing 5 MiB fills its second block", 4096 * kib, huge_page_size},
        {"a load past what it surely stores and what it stores past that fills its second block",
         512 * kib, huge_page_size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plus one, so that a child that failed tells apart from one that touched nothing.
        const std::uint64_t resident = testing::counted_in_child([&c]() -> std::uint64_t {
            const auto arena = LoadArena::for_save(c.save_size);
            if (arena == nullptr) {
                return 0;
            }
            auto* const first =
                static_cast<std::byte*>(arena->resource()->allocate(huge_page_size));
            std::memset(first, 1, huge_page_size);
            auto* const second = static_cast<std::byte*>(arena->resource()->allocate(written));
            std::memset(second, 1, written);
            return resident_bytes(second, huge_page_size) + 1;
        });
        ASSERT_GT(resident, 0U) << "no arena";
        EXPECT_LE(resident - 1, c.resident);
        // A huge page is resident whole: a block advised to have one has it.
        EXPECT_GE(resident - 1, c.resident == huge_page_size ? huge_page_size : written);
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
