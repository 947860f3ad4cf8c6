/*
 * Checks SecurityToken::try_from_prefix, which takes a text and a prefix stem and expects the
 * stem, an underscore and a non-empty rest. The table pins the message for each refusal, and a
 * last test shows that the prefix stays part of the held token.
 */
#include "app/core/primitives/token.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::primitives::token {
namespace {

struct Refusal {
    std::string text;
    std::string prefix;
    std::string message;

    // PrintToString quotes the text, so an empty one or a leading space shows in the output.
    friend void PrintTo(const Refusal& refusal, std::ostream* out) {
        *out << refusal.prefix << " " << testing::PrintToString(refusal.text);
    }
};

class SecurityTokenRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(SecurityTokenRefused, WithTheFixedMessage) {
    const auto token = SecurityToken::try_from_prefix(GetParam().text, GetParam().prefix);
    ASSERT_FALSE(token.has_value());
    EXPECT_EQ(error::to_string(token.error()), GetParam().message);
}

constexpr const char* invalid_prefix =
    "security token prefix must be a non-empty stem without underscores: ";

// Some rows break two rules: with text and prefix both empty, the prefix is reported and not the
// token. "c_t_abc" does start with "c_t_", yet the underscore inside the stem refuses it.
INSTANTIATE_TEST_SUITE_P(
    Tokens, SecurityTokenRefused,
    ::testing::Values(Refusal{"", "ct", "security token must not be empty"},
                      Refusal{"ct_", "ct", "security token must not be empty"},
                      Refusal{"rt_abc", "ct", "security token must start with ct_"},
                      Refusal{"ctabc", "ct", "security token must start with ct_"},
                      Refusal{" ct_abc", "ct", "security token must start with ct_"},
                      Refusal{"c_t_abc", "c_t", std::string(invalid_prefix) + "c_t"},
                      Refusal{"", "", invalid_prefix}));

TEST(SecurityToken, HoldsTheWholeToken) {
    const auto token = SecurityToken::try_from_prefix("ct_abc", "ct");
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->as_str(), "ct_abc");
    EXPECT_EQ(debug_string(*token), "SecurityToken([REDACTED])");
}

}  // namespace
}  // namespace orvella::primitives::token
