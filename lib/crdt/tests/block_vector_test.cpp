// A block list keeps every item in place and in order as it grows past its first block and
// through many more, and a copy or a move leaves each side with what it should hold.
#include "lib/crdt/src/block_vector.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace orvella::crdt::detail {
namespace {

struct Item {
    std::uint64_t value = 0;
    std::uint32_t tag = 0;
};

Item item_at(std::size_t index) {
    return Item{index * 7919, static_cast<std::uint32_t>(index)};
}

void expect_items(const BlockVector<Item>& list, std::size_t count) {
    ASSERT_EQ(list.size(), count);
    for (std::size_t index = 0; index < count; ++index) {
        ASSERT_EQ(list[index].value, item_at(index).value) << index;
        ASSERT_EQ(list[index].tag, item_at(index).tag) << index;
    }
}

TEST(BlockVector, ItemsStayInPlaceAndInOrderThroughEveryGrowthAndCopiesAndMovesKeepTheirOwn) {
    // Within the first block, at its end, one past it, and over several whole blocks.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5},
                                    std::size_t{4096}, std::size_t{4097}, std::size_t{20000}}) {
        SCOPED_TRACE(count);
        BlockVector<Item> list;
        std::vector<const Item*> places;
        for (std::size_t index = 0; index < count; ++index) {
            list.push_back(item_at(index));
            places.push_back(&list[index]);
        }
        expect_items(list, count);
        // Past the first block's growth, nothing moves again.
        for (std::size_t index = 4096; index < count; ++index) {
            ASSERT_EQ(places[index], &list[index]);
        }

        BlockVector<Item> copy(list);
        copy.push_back(item_at(count));
        expect_items(copy, count + 1);
        expect_items(list, count);

        BlockVector<Item> moved(std::move(copy));
        expect_items(moved, count + 1);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
        copy.push_back(item_at(0));
        expect_items(copy, 1);
    }
}

// An item taken off the end leaves its room to the next: across a block's end, the item pushed
// again takes the place the one taken off had, so taking and pushing there holds no more blocks.
TEST(BlockVector, AnItemTakenOffTheEndLeavesItsPlaceToTheNext) {
    constexpr std::size_t block = BlockVector<Item>::block_size;
    for (const std::size_t count : {std::size_t{1}, std::size_t{3}, block, block + 1, 3 * block}) {
        SCOPED_TRACE(count);
        BlockVector<Item> list;
        for (std::size_t index = 0; index < count; ++index) {
            list.push_back(item_at(index));
        }
        const Item* const last = &list.back();
        for (int again = 0; again < 3; ++again) {
            list.pop_back();
            expect_items(list, count - 1);
            list.push_back(item_at(count - 1));
            EXPECT_EQ(&list.back(), last);
        }
        list.push_back(item_at(count));
        expect_items(list, count + 1);
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
