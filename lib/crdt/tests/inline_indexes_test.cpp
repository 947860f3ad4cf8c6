// A list of indexes keeps every index in order, inline or past its inline room.
#include "lib/crdt/src/inline_indexes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvella::crdt::detail {
namespace {

TEST(CrdtInlineIndexes, EveryIndexIsKeptInOrderWhateverTheCount) {
    // Besides the empty list, the counts fall on both sides of 8 and of 16.
    for (const std::size_t count : {0U, 1U, 2U, 7U, 8U, 9U, 16U, 17U, 100U}) {
        for (const bool reserved : {false, true}) {
            SCOPED_TRACE(::testing::Message() << count << " indexes, reserved " << reserved);
            InlineIndexes indexes;
            // Reserving, even for zero, must add no entries: the pushes below still start at
            // position 0.
            if (reserved) {
                indexes.reserve(count);
            }
            std::vector<std::uint32_t> expected;
            for (std::size_t at = 0; at < count; ++at) {
                // Values are distinct and differ from their positions (3, 10, 17 for 0, 1, 2), so
                // a dropped, repeated or swapped entry fails the comparison.
                const auto index = static_cast<std::uint32_t>(at * 7 + 3);
                indexes.push_back(index);
                expected.push_back(index);
            }
            EXPECT_EQ(std::vector<std::uint32_t>(indexes.view().begin(), indexes.view().end()),
                      expected);
        }
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
