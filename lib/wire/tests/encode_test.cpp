// What each side's encoder refuses.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lib/wire/detail/writer.hpp"
#include "lib/wire/testing/test_types.hpp"
#include "lib/wire/tests/test_bytes.hpp"

namespace orvella::wire::test_types {
namespace {

class EncodeRefusal : public ::testing::TestWithParam<Side> {};

TEST_P(EncodeRefusal, InternalCasesCannotBeSerialized) {
    const auto reset = encode(Signal{Signal::Reset{}}, GetParam());
    ASSERT_FALSE(reset.has_value());
    EXPECT_EQ(reset.error().message, "the enum variant Signal::Reset cannot be serialized");
    const auto forget = encode(Signal{Signal::Forget{}}, GetParam());
    ASSERT_FALSE(forget.has_value());
    EXPECT_EQ(forget.error().message, "the enum variant Signal::Forget cannot be serialized");
}

TEST_P(EncodeRefusal, FailedEncodeLeavesTheBufferAsItWas) {
    Batch batch;
    batch.requests.push_back(Request{1, Signal{Signal::TimeChanged{}}, {}});
    batch.requests.push_back(Request{2, Signal{Signal::Reset{}}, {}});
    std::vector<std::uint8_t> buffer = hex("00 00 00 00");
    EXPECT_FALSE(encode_into(buffer, batch, GetParam()).has_value());
    EXPECT_EQ(buffer, hex("00 00 00 00"));
}

INSTANTIATE_TEST_SUITE_P(Wire, EncodeRefusal, ::testing::Values(Side::core, Side::shell),
                         [](const auto& instance) {
                             return std::string(side_name(instance.param));
                         });

// Texts and lists of 2^31 elements are too large to build in a test; the length rule is shared by
// all of them, so it is checked on the writer directly.
TEST(EncodeLength, ShellRefusesLengthsFrom2Pow31) {
    constexpr std::size_t largest_shell_length = 0x7FFFFFFF;
    for (const Side side : {Side::core, Side::shell}) {
        std::vector<std::uint8_t> out;
        detail::Writer accepted(out, side);
        accepted.write_length(largest_shell_length);
        EXPECT_FALSE(accepted.failed()) << side_name(side);
        EXPECT_EQ(out, hex("FF FF FF 7F 00 00 00 00"));
    }
    std::vector<std::uint8_t> out;
    detail::Writer core(out, Side::core);
    core.write_length(largest_shell_length + 1);
    EXPECT_FALSE(core.failed());
    detail::Writer shell(out, Side::shell);
    shell.write_length(largest_shell_length + 1);
    ASSERT_TRUE(shell.failed());
    EXPECT_EQ(shell.take_error().message, "Invalid length value");
}

// A value its copies share: an edit through one holder leaves the others as they were, and the
// bytes kept of a value once encoded or decoded are its value's, before and after an edit.
TEST(SharedValue, CopiesKeepTheirValueAndKeptBytesFollowEdits) {
    const auto plain = [](std::vector<std::string> texts) {
        Labels labels;
        for (auto& text : texts) {
            labels.labels.push_back({std::move(text)});
        }
        return encode(labels).value();
    };
    SharedLabels kept{{Label{"a"}, Label{"bc"}}};
    const auto first = encode(kept).value();
    EXPECT_EQ(first, plain({"a", "bc"}));
    EXPECT_EQ(encode(kept, Side::shell).value(), first);
    auto copy = kept;
    EXPECT_EQ(&*std::as_const(copy).labels[1], &*std::as_const(kept).labels[1]);
    copy.labels[0]->text = "changed";
    EXPECT_EQ(encode(kept).value(), first);
    EXPECT_EQ(encode(copy).value(), plain({"changed", "bc"}));
    // Held alone and encoded already, then edited in place.
    copy.labels[0]->text = "again";
    EXPECT_EQ(encode(copy).value(), plain({"again", "bc"}));
    // Decoded values keep their bytes and compare by them, or by value with one built here.
    const auto decoded = decode<SharedLabels>(first, Side::shell).value();
    EXPECT_EQ(decoded, kept);
    EXPECT_EQ(decoded, decode<SharedLabels>(first, Side::shell).value());
    EXPECT_NE(decoded, decode<SharedLabels>(plain({"a", "bd"}), Side::shell).value());
    EXPECT_EQ(encode(decoded).value(), first);
}

}  // namespace
}  // namespace orvella::wire::test_types
