/*
 * Checks the plain text primitives and the message of a missing value. NonEmptyString refuses only
 * the empty text, while VerificationCode takes exactly six ASCII digits with nothing around them.
 * can_become_code is laxer, since it judges text that is still being typed.
 */
#include <gtest/gtest.h>

#include "app/core/primitives/string.hpp"
#include "app/core/primitives/verification_code.hpp"

namespace orvella::primitives {
namespace {

using error::Error;
using string::NonEmptyString;
using verification_code::VerificationCode;

TEST(NonEmptyString, WhiteSpaceIsContent) {
    const auto value = NonEmptyString::from_str(" ");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->as_str(), " ");
}

TEST(NonEmptyString, EmptyTextIsRefused) {
    const auto value = NonEmptyString::try_from("");
    ASSERT_FALSE(value.has_value());
    EXPECT_EQ(error::to_string(value.error()), "a non empty string is required");
    EXPECT_FALSE(NonEmptyString::from_optional("").has_value());
    EXPECT_EQ(NonEmptyString::from_optional("x")->as_str(), "x");
}

TEST(NonEmptyString, DebugIsRedacted) {
    EXPECT_EQ(debug_string(*NonEmptyString::from_str("secret")), "NonEmptyString([REDACTED])");
}

TEST(VerificationCode, SixAsciiDigitsAreKeptAsTyped) {
    // The leading zeros must survive, which holding the code as a number would not do: it would
    // read back as 123.
    const auto code = VerificationCode::from_str("000123");
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->as_str(), "000123");
    EXPECT_EQ(debug_string(*code), "[redacted]");
}

class VerificationCodeRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(VerificationCodeRefused, WithTheFixedMessage) {
    const auto code = VerificationCode::from_str(GetParam());
    ASSERT_FALSE(code.has_value());
    EXPECT_EQ(error::to_string(code.error()), "verification code must be exactly 6 digits");
}

// The full-width digits are six characters but 18 bytes of UTF-8, and not ASCII. Empty text gets
// the same message here, not the one of EmptyString.
INSTANTIATE_TEST_SUITE_P(Codes, VerificationCodeRefused,
                         ::testing::Values("12345", "1234567", " 123456", "123456 ", "12 456",
                                           "１２３４５６", "12a456", ""));

// What a code field can still become while it is typed: white space around the digits is the
// field's, anything else between or after six digits makes it no code at all.
TEST(VerificationCode, TypingCanStillBecomeACodeUntilItStrays) {
    // " 123456\t" passes here although from_str refuses surrounding white space. The last row is a
    // full-width 1 written as its UTF-8 bytes.
    const struct {
        const char* typed;
        bool can_become;
    } rows[] = {{"", true},          {"  ", true},           {"0", true},    {"12345", true},
                {" 123456\t", true}, {"123 456", false},     {"12a", false}, {"1234567", false},
                {"-1", false},       {"\xEF\xBC\x91", false}};
    for (const auto& [typed, can_become] : rows) {
        // Streaming the text names the failing row, as all rows share one test.
        EXPECT_EQ(verification_code::can_become_code(typed), can_become) << typed;
    }
}

TEST(Error, MissingValueNamesTheValue) {
    EXPECT_EQ(error::to_string(Error::missing_value("title")),
              "expected title to have a value but it has no value");
}

}  // namespace
}  // namespace orvella::primitives
