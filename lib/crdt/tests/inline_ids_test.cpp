// A list of ids keeps its ids in order whether it holds them in place or in storage of its own,
// through growth, shrinking, copies and moves either way.
#include "lib/crdt/src/inline_ids.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "lib/crdt/ids.hpp"

namespace orvella::crdt::detail {
namespace {

ChangeHash id_numbered(std::size_t number) {
    ChangeHash hash;
    hash.bytes[0] = static_cast<std::uint8_t>(number);
    hash.bytes[31] = static_cast<std::uint8_t>(number >> 8);
    return hash;
}

std::vector<ChangeHash> ids_numbered(std::size_t count) {
    std::vector<ChangeHash> hashes;
    for (std::size_t number = 1; number <= count; ++number) {
        hashes.push_back(id_numbered(number));
    }
    return hashes;
}

std::vector<ChangeHash> ids_listed(const InlineIds<ChangeHash>& ids) {
    return {ids.begin(), ids.end()};
}

TEST(InlineIds, KeepsItsIdsThroughGrowthShrinkingCopiesAndMoves) {
    // Sizes on either side of one held in place, and a list grown past its storage more than once.
    for (const std::size_t count : std::vector<std::size_t>{0, 1, 2, 3, 17}) {
        SCOPED_TRACE(count);
        const std::vector<ChangeHash> expected = ids_numbered(count);

        InlineIds<ChangeHash> pushed;
        for (const ChangeHash& hash : expected) {
            pushed.push_back(hash);
        }
        EXPECT_EQ(ids_listed(pushed), expected);

        InlineIds<ChangeHash> assigned{id_numbered(99)};
        assigned.assign(expected.begin(), expected.end());
        EXPECT_EQ(ids_listed(assigned), expected);

        const InlineIds<ChangeHash> copy(pushed);
        InlineIds<ChangeHash> copied_over{id_numbered(98), id_numbered(99)};
        copied_over = copy;
        InlineIds<ChangeHash> moved(std::move(pushed));
        InlineIds<ChangeHash> moved_over{id_numbered(97)};
        moved_over = std::move(assigned);
        for (const auto& ids :
             {std::cref(copy), std::cref(copied_over), std::cref(moved), std::cref(moved_over)}) {
            EXPECT_EQ(ids_listed(ids), expected);
            EXPECT_EQ(ids.get(), copy);
        }

        // Pushing one of its own ids as it grows, then shrinking to one id and back.
        if (count > 0) {
            moved.push_back(moved.front());
            EXPECT_EQ(moved[count], expected.front());
            moved.resize(1);
            EXPECT_EQ(ids_listed(moved), std::vector<ChangeHash>{expected.front()});
            moved.resize(2);
            EXPECT_EQ(moved[1], ChangeHash{});
        }
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
