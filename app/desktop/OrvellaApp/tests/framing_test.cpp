// Frames as the byte interface writes and reads them.
#include "app/desktop/OrvellaApp/binding/framing.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace orvella::app::binding {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A length above 255 is needed to show the byte order: 258 is 1 * 256 + 2, so the header reads 2,
// 1, 0, 0 and the frame is 4 + 258 = 262 bytes.
TEST(Framing, WritesTheCountLittleEndianBeforeTheBytes) {
    EXPECT_EQ(frame({}), (Bytes{0, 0, 0, 0}));
    const Bytes payload(258, 7);
    const auto framed = frame(payload);
    ASSERT_EQ(framed.size(), 262u);
    EXPECT_EQ((Bytes(framed.begin(), framed.begin() + 4)), (Bytes{2, 1, 0, 0}));
}

TEST(Framing, ReadsThePayloadAndRefusesShortFrames) {
    const Bytes empty{0, 0, 0, 0};
    ASSERT_TRUE(frame_payload(empty).has_value());
    EXPECT_TRUE(frame_payload(empty)->empty());

    // The header counts two bytes but three follow: the payload ends at the count and 7 is left
    // out.
    const Bytes trailing{2, 0, 0, 0, 9, 8, 7};
    const auto payload = frame_payload(trailing);
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ((Bytes(payload->begin(), payload->end())), (Bytes{9, 8}));

    // No header at all, a header cut to three bytes, and a count of three with two bytes behind
    // it.
    for (const Bytes& short_frame : {Bytes{}, Bytes{1, 0, 0}, Bytes{3, 0, 0, 0, 1, 2}}) {
        EXPECT_FALSE(frame_payload(short_frame).has_value());
    }
}

}  // namespace
}  // namespace orvella::app::binding
