/*
 * Tests a chunked sequence container by its contents and by the addresses of its elements. Small
 * helpers build lists counting up from zero and flatten a list to integers, so contents compare
 * directly with a plain vector. Addresses show what contents can't: whether two lists read the
 * same stored element, and whether an edit moved it.
 */
#include "lib/chunked_list/chunked_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <ranges>
#include <vector>

namespace orvella {
namespace {

// Wide enough that a chunk holds only eight, so a few hundred elements make many chunks.
struct Wide {
    int value = 0;
    std::array<char, 8192> padding{};
    friend bool operator==(const Wide& left, const Wide& right) {
        return left.value == right.value;
    }
};

using List = ChunkedList<Wide>;
static_assert(std::ranges::random_access_range<List>);
static_assert(List::max_chunk == 8);

std::vector<int> values(const List& list) {
    std::vector<int> read;
    for (const Wide& item : list) {
        read.push_back(item.value);
    }
    return read;
}

List list_of(int count) {
    List list;
    for (int value = 0; value < count; ++value) {
        list.push_back({value});
    }
    return list;
}

// Random inserts, erases and edits anywhere, checked after each step against a vector doing the
// same: the elements in order, indexing, iterating both ways and jumping by an offset.
TEST(ChunkedList, FollowsAVectorThroughRandomInsertsErasesAndEdits) {
    std::mt19937 random(49);
    List list;
    std::vector<int> expected;
    int next = 0;
    for (int step = 0; step < 2000; ++step) {
        const auto roll = random() % 10;
        // An empty list forces an insert, which also keeps the two modulos by size below from
        // dividing by zero. Otherwise five rolls in ten insert, three erase and two edit, so the
        // list tends towards about 400 elements.
        if (expected.empty() || roll < 5) {
            const std::size_t at = random() % (expected.size() + 1);
            list.insert(at, {next});
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), next++);
        } else if (roll < 8) {
            const std::size_t at = random() % expected.size();
            list.erase(at);
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            const std::size_t at = random() % expected.size();
            // Inserts write numbers from 0 up and edits negative ones; the first step inserts, so
            // next is at least 1 here and no value is written twice.
            list.edit(at).value = -next;
            expected[at] = -next++;
        }
        ASSERT_EQ(list.size(), expected.size());
        ASSERT_EQ(values(list), expected) << "after step " << step;
    }
    ASSERT_FALSE(expected.empty());
    std::vector<int> backwards;
    // Steps back before reading, since end() has no element to read.
    for (auto at = list.end(); at != list.begin();) {
        backwards.push_back((--at)->value);
    }
    EXPECT_TRUE(std::ranges::equal(backwards, std::views::reverse(expected)));
    for (std::size_t index = 0; index < expected.size(); index += 7) {
        EXPECT_EQ(list[index].value, expected[index]);
        EXPECT_EQ((list.begin() + static_cast<std::ptrdiff_t>(index))->value, expected[index]);
        EXPECT_EQ(static_cast<std::size_t>((list.begin() + static_cast<std::ptrdiff_t>(index)) -
                                           list.begin()),
                  index);
    }
    EXPECT_EQ(list.front().value, expected.front());
    EXPECT_EQ(list.back().value, expected.back());
    EXPECT_EQ(list.begin() + static_cast<std::ptrdiff_t>(expected.size()), list.end());
}

TEST(ChunkedList, SearchesASortedListByHalving) {
    List list;
    for (int value = 0; value < 300; value += 3) {
        list.push_back({value});
    }
    const auto by_value = [](const Wide& item, int value) { return item.value < value; };
    // Pairs a wanted value with the index of the first element not below it. Element i holds 3 *
    // i, so 1 gives index 1 (value 3), while 298 exceeds the last value, 297, and gives 100, the
    // end.
    for (const auto& [wanted, index] : std::vector<std::pair<int, std::size_t>>{
             {-1, 0}, {0, 0}, {1, 1}, {3, 1}, {150, 50}, {298, 100}, {299, 100}, {400, 100}}) {
        const auto at = std::lower_bound(list.begin(), list.end(), wanted, by_value);
        EXPECT_EQ(static_cast<std::size_t>(at - list.begin()), index) << wanted;
    }
}

// A copy is a snapshot: changing one list leaves the other as it was, and copies only the chunks
// it changes, so the elements of the others stay where both lists read them.
TEST(ChunkedList, ACopySharesEveryChunkItDoesNotChange) {
    const List original = list_of(100);
    List copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(&copy[50], &original[50]);

    copy.edit(50).value = 1000;
    copy.insert(10, {2000});
    // The insert at 10 moved later elements up by one, so this removes the original's element 89.
    // Between the two positions the original's 50 is the copy's 51; from the original's 90 on,
    // indexes agree again.
    copy.erase(90);
    EXPECT_EQ(values(original), values(list_of(100)));
    EXPECT_NE(copy, original);
    EXPECT_NE(&copy[51], &original[50]) << "the edited chunk is the copy's own";
    EXPECT_EQ(copy[51].value, 1000);
    EXPECT_EQ(&copy[71], &original[70]) << "a chunk nothing changed is still shared";
    EXPECT_EQ(&copy.back(), &original.back());
}

TEST(ChunkedList, AListNoOneSharesChangesInPlace) {
    List list = list_of(100);
    const Wide* before = &list[50];
    list.edit(50).value = 7;
    EXPECT_EQ(&list[50], before);
    EXPECT_EQ(before->value, 7);
}

TEST(ChunkedList, ErasingEveryElementEmptiesIt) {
    List list = list_of(30);
    while (!list.empty()) {
        // Half the size is a valid index while an element remains: 30 gives 15, and 1 gives 0.
        list.erase(list.size() / 2);
    }
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(list, List());
    // An emptied list must take elements again, and 0 is its only insert position.
    list.insert(0, {5});
    EXPECT_EQ(values(list), std::vector{5});
}

}  // namespace
}  // namespace orvella
