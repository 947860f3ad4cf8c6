// A load's arena backs with huge pages only room the load surely fills: a huge page is resident
// whole from its first byte touched, so one advised past the load's end held up to 2 MiB for
// nothing. Each arena in a child process of its own, so that no block kept from another arena's
// release serves it with that block's own advice.
#include "lib/crdt/src/load_arena.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <memory_resource>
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

// Whether the mapping holding `address` was advised to have huge pages: the advice, not whether
// the kernel found one free.
bool advised_huge_pages(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long begin = 0;
        unsigned long end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2) {
            inside = begin <= at && at < end;
        } else if (inside && line.starts_with("VmFlags:")) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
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
        bool huge_paged;  // the first huge page of the arena's second block
    };
    // The first block is one huge page, never advised; the second, two, the first of them advised
    // unless what the load surely stores (a quarter more than its save) ends inside it, or, for a
    // load already past that, what it stores past it (three times its save): a load past both
    // stores as much as the shapes that store most, which fill it. A log of short notes stores
    // 1.1 times its save: at 1.83 MiB, past its first block, it touched 0.2 MiB of an advised
    // huge page.
    const std::vector<Case> cases = {
        {"a load past what it surely stores, storing 2.25 MiB past that, ends in its second block",
         768 * kib, false},
        {"a load past what it surely stores, storing 4.5 MiB past that, fills its second block",
         1536 * kib, true},
        {"a log of 1.83 MiB, storing 2.29 MiB surely, ends in its second block", 1875 * kib, false},
        {"a load surely storing 5 MiB fills its second block", 4096 * kib, true},
        {"a load past what it surely stores and what it stores past that fills its second block",
         512 * kib, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes resident of that huge page, times two, plus one when advised; 0 for no arena.
        const std::uint64_t measured = testing::counted_in_child([&c]() -> std::uint64_t {
            const auto arena = LoadArena::for_save(c.save_size);
            if (arena == nullptr) {
                return 0;
            }
            auto* const first =
                static_cast<std::byte*>(arena->resource()->allocate(huge_page_size));
            std::memset(first, 1, huge_page_size);
            // The second block's room past its advised huge page is taken first: a load that
            // only reaches into the block touches none of it.
            auto* const past = static_cast<std::byte*>(arena->resource()->allocate(written));
            std::memset(past, 1, written);
            const bool huge_page_untouched =
                resident_bytes(past - huge_page_size, huge_page_size) == 0;
            static_cast<void>(arena->resource()->allocate(huge_page_size - written));
            auto* const second = static_cast<std::byte*>(arena->resource()->allocate(written));
            std::memset(second, 1, written);
            return 4 * resident_bytes(second, huge_page_size) +
                   (advised_huge_pages(second) ? 1 : 0) + (huge_page_untouched ? 2 : 0);
        });
        ASSERT_GT(measured, 0U) << "no arena";
        EXPECT_EQ(measured % 2 == 1, c.huge_paged);
        if (c.huge_paged) {
            EXPECT_EQ(measured / 2 % 2, 1U) << "the huge page was touched first";
        }
        const std::uint64_t resident = measured / 4;
        EXPECT_GE(resident, written);
        // Without the advice, only the pages written are resident.
        if (!c.huge_paged) {
            EXPECT_EQ(resident, written);
        }
    }
}

// An arena for a save of 1 MiB, whose rooms the tests free and take again.
class LoadArenaRooms : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!maps_blocks) {
            GTEST_SKIP() << "no arena in builds that map no blocks";
        }
        ASSERT_NE(arena_, nullptr);
    }
    static std::byte* at(void* room) { return static_cast<std::byte*>(room); }

    std::shared_ptr<LoadArena> arena_ = LoadArena::for_save(std::size_t{1} << 20);
    std::pmr::memory_resource& resource =
        arena_ != nullptr ? *arena_->resource() : *std::pmr::null_memory_resource();
};

// A room freed before the arena ends is taken again by later allocations that fit it, one after
// another, at their alignment; smaller rooms, and rooms no longer among the last freed, are not.
TEST_F(LoadArenaRooms, TakesAgainTheRoomsFreedBeforeItEnds) {
    // A map's first room of ten keys, then the list made as it gains one more.
    std::byte* const keys = at(resource.allocate(240, 8));
    std::byte* const after = at(resource.allocate(264, 8));
    resource.deallocate(keys, 240, 8);
    EXPECT_EQ(at(resource.allocate(104, 8)), keys);
    EXPECT_EQ(at(resource.allocate(104, 8)), keys + 104);
    // 32 bytes are left: too few to keep.
    EXPECT_GT(at(resource.allocate(104, 8)), after);

    // At the alignment asked for, past the hole's start.
    std::byte* const unaligned = at(resource.allocate(200, 8)) + 8;
    resource.deallocate(unaligned, 128, 8);
    std::byte* const aligned = at(resource.allocate(64, 64));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0U);
    EXPECT_TRUE(aligned >= unaligned && aligned + 64 <= unaligned + 128);

    // A room smaller than worth a look stays freed.
    std::byte* const small = at(resource.allocate(48, 8));
    resource.deallocate(small, 48, 8);
    EXPECT_NE(at(resource.allocate(48, 8)), small);

    // Only the last 16 rooms freed are kept: the first of 17 apart is not taken again.
    std::vector<std::byte*> freed;
    for (int room = 0; room < 17; ++room) {
        freed.push_back(at(resource.allocate(96, 8)));
        static_cast<void>(resource.allocate(8, 8));
    }
    for (std::byte* room : freed) {
        resource.deallocate(room, 96, 8);
    }
    for (int room = 0; room < 16; ++room) {
        EXPECT_NE(at(resource.allocate(96, 8)), freed.front());
    }
    EXPECT_GT(at(resource.allocate(96, 8)), freed.back());
}

// Rooms freed side by side join into one that a larger room fits: records written in turn, each
// an object and its keys' room, that gain a field in turn are each made again with a larger room,
// and the next fits where the ones before were. Apart, each left 344 bytes behind that no record
// fitted, a third of the arena of a load of records gaining notes.
TEST_F(LoadArenaRooms, JoinsTheRoomsFreedSideBySide) {
    constexpr std::size_t written = 104 + 240;  // an object and its ten keys
    constexpr std::size_t grown = 104 + 264;    // made again with eleven
    std::vector<std::byte*> records;
    for (int record = 0; record < 4; ++record) {
        records.push_back(at(resource.allocate(written, 8)));
    }
    // The first made again has nowhere to go but past them; each after it, where the ones freed
    // before it were.
    EXPECT_GT(at(resource.allocate(grown, 8)), records.back());
    resource.deallocate(records[0], written, 8);
    for (std::size_t record = 1; record < records.size(); ++record) {
        resource.deallocate(records[record], written, 8);
        EXPECT_EQ(at(resource.allocate(grown, 8)), records[0] + (record - 1) * grown) << record;
    }
    // A room freed just before a hole joins it too.
    std::byte* const earlier = at(resource.allocate(400, 8));
    std::byte* const later = at(resource.allocate(400, 8));
    resource.deallocate(later, 400, 8);
    resource.deallocate(earlier, 400, 8);
    EXPECT_EQ(at(resource.allocate(800, 8)), earlier);
}

}  // namespace
}  // namespace orvella::crdt::detail
