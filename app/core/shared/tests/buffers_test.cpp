// The buffers the byte interface hands out: a view's segment table lists its segments in order and
// keeps them, and what they refer to, until it is given back.
#include "app/core/shared/ffi/buffers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "lib/wire/testing/test_types.hpp"

namespace orvella::shared::ffi {
namespace {

using wire::test_types::Label;
using wire::test_types::SharedLabels;

std::vector<CoreViewSegment> records_of(CoreBuffer table) {
    std::size_t count = 0;
    std::memcpy(&count, table.data, sizeof count);
    EXPECT_EQ(table.length, sizeof count + count * sizeof(CoreViewSegment));
    std::vector<CoreViewSegment> records(count);
    std::memcpy(records.data(), table.data + sizeof count, count * sizeof(CoreViewSegment));
    return records;
}

TEST(CoreBuffers, ASegmentTableListsTheSegmentsAndKeepsWhatTheyReferToUntilFreed) {
    auto value = std::make_shared<const SharedLabels>(SharedLabels{{Label{"a"}, Label{"bc"}}});
    const std::weak_ptr<const SharedLabels> watched = value;
    const auto flat = wire::encode(*value).value();
    const CoreBuffer table = segment_table_buffer(wire::encode_segments(std::move(value)).value());
    ASSERT_NE(table.data, nullptr);
    EXPECT_EQ(table.alignment, 1U);

    std::vector<std::uint8_t> read;
    std::vector<bool> referred;
    for (const auto& record : records_of(table)) {
        read.insert(read.end(), record.data, record.data + record.length);
        referred.push_back(record.serial != 0);
    }
    EXPECT_EQ(read, flat);
    EXPECT_EQ(referred, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(watched.expired()) << "the table keeps the value its segments point into";

    free_buffer(table);
    EXPECT_TRUE(watched.expired());
}

TEST(CoreBuffers, BytesAreCopiedAndEveryBufferIsGivenBack) {
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    const CoreBuffer copy = bytes_buffer(bytes);
    ASSERT_NE(copy.data, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(copy.data, copy.data + copy.length), bytes);
    EXPECT_GE(copy.capacity, copy.length);
    free_buffer(copy);
    // None of its bytes, yet an allocation to give back (asan reports it otherwise).
    const CoreBuffer empty = bytes_buffer({});
    EXPECT_EQ(empty.length, 0U);
    EXPECT_NE(empty.capacity, 0U);
    free_buffer(empty);
    free_buffer(failed_buffer());
}

}  // namespace
}  // namespace orvella::shared::ffi
