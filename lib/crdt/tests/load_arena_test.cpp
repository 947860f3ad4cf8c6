// A load's arena backs with huge pages only room the load surely fills: a huge page is resident
// whole from its first byte touched, so one advised past the load's end held up to 2 MiB for
// nothing. Its own binary, so that no block kept from another test's load serves the arena.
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
        std::size_t resident_at_most;  // of the first huge page of the arena's second block
    };
    // The first block is one huge page, never advised; the second, two, the first of them advised
    // unless what the load surely stores (three times its save) ends inside it: a load already
    // past that stores as much as the shapes that store most, which fill it.
    const std::vector<Case> cases = {
        {"a load surely storing 2.25 MiB ends in its second block", 768 * kib, written},
        {"a load surely storing 4.5 MiB fills its second block", 1536 * kib, huge_page_size},
        {"a load past what it surely stores fills its second block", 512 * kib, huge_page_size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto arena = LoadArena::for_save(c.save_size);
        ASSERT_NE(arena, nullptr);
        auto* const first = static_cast<std::byte*>(arena->resource()->allocate(huge_page_size));
        std::memset(first, 1, huge_page_size);
        auto* const second = static_cast<std::byte*>(arena->resource()->allocate(written));
        std::memset(second, 1, written);
        EXPECT_LE(resident_bytes(second, huge_page_size), c.resident_at_most);
        EXPECT_GE(resident_bytes(second, huge_page_size), written);
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
