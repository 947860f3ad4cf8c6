/*
 * Pins the accepted inputs, printed forms and refusal texts of the API's small values: tokens,
 * public identifiers, errors, counters and the user profile. Tokens and counters run from tables
 * of cases, where one test body takes the accepting or the refusing path according to the case.
 * Both are also read through json::decode, which has to report the same refusal as the value's own
 * try_from. No state passes from one test to another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/api/error.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/token.hpp"
#include "app/core/api/user/profile.hpp"
#include "app/core/api/workspace/cursor.hpp"

namespace orvella::api {
namespace {

struct TokenCase {
    std::string text;
    std::string message;  // empty when accepted
};

class ClientTokenFrom : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ClientTokenFrom, AcceptsItsOwnKindOnly) {
    const auto token = token::ClientToken::try_from(GetParam().text);
    if (GetParam().message.empty()) {
        ASSERT_TRUE(token.has_value());
        EXPECT_EQ(token->as_str(), GetParam().text);
        EXPECT_EQ(token::debug_string(*token), "ClientToken([REDACTED])");
    } else {
        ASSERT_FALSE(token.has_value());
        EXPECT_EQ(primitives::error::to_string(token.error()), GetParam().message);
    }
}

// The body after `ct_` isn't limited to letters: a space, another underscore and the two bytes of
// a UTF-8 é all pass, but it can't be empty. A wholly empty text is told that it is empty, not
// that its prefix is wrong. The stem is matched case-sensitively from the first byte, so `CT_abc`
// and a leading space are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClientTokenFrom,
    ::testing::Values(TokenCase{"ct_abc", ""}, TokenCase{"ct_a_b c\xc3\xa9!", ""},
                      TokenCase{"ct_", "security token must not be empty"},
                      TokenCase{"", "security token must not be empty"},
                      TokenCase{"rt_abc", "security token must start with ct_"},
                      TokenCase{"CT_abc", "security token must start with ct_"},
                      TokenCase{" ct_abc", "security token must start with ct_"}));

TEST(Tokens, EachKindHasItsStem) {
    EXPECT_TRUE(token::RegistrationToken::try_from("rt_x").has_value());
    EXPECT_TRUE(token::DeletionToken::try_from("dt_x").has_value());
    EXPECT_FALSE(token::DeletionToken::try_from("ct_x").has_value());
    // Reading from JSON applies the same stem check, so a registration token in a client token's
    // place is refused.
    const auto token = json::decode<token::ClientToken>(R"("rt_x")");
    EXPECT_EQ(token.error(), "security token must start with ct_");
}

TEST(PublicIds, PrintLowerCaseHyphenatedWhateverTheyWereParsedFrom) {
    // The parser takes braces and upper case; neither survives into the printed, debug or JSON
    // form.
    const auto id = id::ClientPublicId::from_str("{67E55044-10B1-426F-9247-BB680E5FE0C8}");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id::to_string(*id), "67e55044-10b1-426f-9247-bb680e5fe0c8");
    EXPECT_EQ(id::debug_string(*id), "ClientPublicId(67e55044-10b1-426f-9247-bb680e5fe0c8)");
    EXPECT_EQ(json::encode(*id), R"("67e55044-10b1-426f-9247-bb680e5fe0c8")");
}

TEST(PublicIds, RefuseATextThatIsNoUuid) {
    const auto id = id::DevicePublicId::from_str("not-a-uuid");
    ASSERT_FALSE(id.has_value());
    // Just the prefix is compared, so the detail after it can change without breaking this test.
    EXPECT_TRUE(primitives::error::to_string(id.error()).starts_with("invalid uuid: "));
    EXPECT_EQ(json::decode<id::DevicePublicId>("7").error(),
              "invalid type: integer `7`, expected a formatted UUID string");
    EXPECT_NE(id::UserPublicId::generate(), id::UserPublicId::generate());
}

TEST(ApiError, DisplaysItsFixedTexts) {
    using error::Error;
    EXPECT_EQ(error::to_string(Error{Error::DeletionConfirmationMismatch{}}),
              "account deletion confirmation does not match");
    EXPECT_EQ(error::to_string(Error{Error::InvalidEnum{"x is not a valid client access state"}}),
              "invalid enum: x is not a valid client access state");
}

struct CounterCase {
    // Signed and 64 bits wide, so that a case can lie below 0 or above 4294967295.
    std::int64_t value;
    bool accepted;
};

class Counters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counters, AcceptOnlyTheUnsigned32BitRange) {
    const auto value = GetParam().value;
    const auto generation = ring::RingGeneration::try_from(value);
    const auto cursor = workspace::versions::Cursor::try_from(value);
    // Stops the case on a mismatch, since the branches below dereference the value or read the
    // error.
    ASSERT_EQ(generation.has_value(), GetParam().accepted);
    ASSERT_EQ(cursor.has_value(), GetParam().accepted);
    const auto text = std::to_string(value);
    if (GetParam().accepted) {
        EXPECT_EQ(number::to_string(*generation), text);
        EXPECT_EQ(json::encode(*cursor), text);
        EXPECT_EQ(json::decode<workspace::versions::Cursor>(text), *cursor);
    } else {
        EXPECT_EQ(error::to_string(generation.error()),
                  "invalid integer: " + text + " is not a valid ring generation");
        EXPECT_EQ(error::to_string(cursor.error()),
                  "invalid integer: " + text + " is not a valid workspace cursor");
        EXPECT_EQ(json::decode<ring::RingGeneration>(text).error(),
                  "invalid integer: " + text + " is not a valid ring generation");
    }
}

// 4294967295 is 2^32 - 1, the last value that fits. The refused ones would turn into valid
// counters if they were cut to 32 bits before the check: -1 would become 4294967295, while
// 4294967296 and INT64_MIN would both become 0.
INSTANTIATE_TEST_SUITE_P(Bounds, Counters,
                         ::testing::Values(CounterCase{0, true}, CounterCase{4294967295, true},
                                           CounterCase{-1, false}, CounterCase{4294967296, false},
                                           CounterCase{INT64_MIN, false}));

TEST(Counters, PrintTheirDebugFormAndRefuseNonIntegers) {
    EXPECT_EQ(number::debug_string(ring::RingGeneration(7)), "RingGeneration(7)");
    EXPECT_EQ(number::debug_string(workspace::versions::Cursor(7)), "Cursor(7)");
    // 7.0 has a whole value but is written with a fraction, and a quoted 7 is a string; neither
    // counts as an integer.
    EXPECT_FALSE(json::decode<ring::RingGeneration>("7.0").has_value());
    EXPECT_FALSE(json::decode<ring::RingGeneration>(R"("7")").has_value());
}

TEST(UserProfile, RoundTripsWithItsTwoKeysInOrder) {
    // The keys come in reverse, which shows that reading goes by name while writing has a fixed
    // order.
    const auto profile = json::decode<user::UserProfile>(R"({"lastName":"Li","firstName":"Ada"})");
    ASSERT_TRUE(profile.has_value()) << profile.error();
    EXPECT_EQ(json::encode(*profile), R"({"firstName":"Ada","lastName":"Li"})");
}

TEST(UserProfile, RefusesAnExtraMissingOrEmptyName) {
    EXPECT_FALSE(
        json::decode<user::UserProfile>(R"({"firstName":"A","lastName":"B","x":1})").has_value());
    EXPECT_EQ(json::decode<user::UserProfile>(R"({"firstName":"A"})").error(),
              "missing field `lastName`");
    EXPECT_EQ(json::decode<user::UserProfile>(R"({"firstName":"","lastName":"B"})").error(),
              "a non empty string is required");
}

}  // namespace
}  // namespace orvella::api
