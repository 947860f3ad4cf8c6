// What each side's encoder refuses.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "lib/wire/detail/writer.hpp"
#include "lib/wire/tests/test_bytes.hpp"
#include "lib/wire/tests/test_types.hpp"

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

}  // namespace
}  // namespace orvella::wire::test_types
