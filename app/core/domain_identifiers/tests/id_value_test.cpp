/*
 * Checks that identifier values accept the usual UUID spellings, store one canonical text and
 * refuse anything else with the parser's own error. Which Kind offers which conversions is settled
 * by static assertions, so a mistake there stops the build before any test runs.
 */
#include "app/core/domain_identifiers/id_value.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace orvella::domain_identifiers {
namespace {

using primitives::uuid::Uuid;

constexpr const char* canonical = "67e55044-10b1-426f-9247-bb680e5fe0c8";

// Client and device identifiers are only built and printed.
template <class Value>
concept GivesBackItsUuid = requires(const Value& value) {
    // Well formed only when the Kind sets workspace_record, because uuid() carries that requires
    // clause; for other kinds the concept is false instead of an error.
    value.uuid();
};
template <class Value>
concept HasDebugForm = requires(const Value& value) {
    debug_string(value);
};
static_assert(GivesBackItsUuid<ContactIdValue> && HasDebugForm<ContactIdValue>);
static_assert(!GivesBackItsUuid<ClientIdValue> && !HasDebugForm<DeviceIdValue>);
// Each Kind makes a separate type, so a contact's identifier cannot be passed where an action's is
// expected.
static_assert(!std::is_convertible_v<ContactIdValue, ActionIdValue>);

class IdValueAccepted : public ::testing::TestWithParam<const char*> {};

TEST_P(IdValueAccepted, HoldsTheCanonicalText) {
    const auto value = ContactIdValue::from_str(GetParam());
    ASSERT_TRUE(value.has_value()) << value.error().description;
    EXPECT_EQ(to_string(*value), canonical);
}

// In order: outer blanks and a newline, upper case without hyphens, an upper-case URN prefix, and
// braces after an ideographic space, which only Unicode-aware trimming removes.
INSTANTIATE_TEST_SUITE_P(Texts, IdValueAccepted,
                         ::testing::Values("  67e55044-10b1-426f-9247-bb680e5fe0c8 \n",
                                           "67E5504410B1426F9247BB680E5FE0C8",
                                           "URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8",
                                           "\u3000{67E55044-10B1-426F-9247-BB680E5FE0C8}"));

class IdValueRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(IdValueRefused, WithTheParserError) {
    const auto value = TaskIdValue::from_str(GetParam());
    ASSERT_FALSE(value.has_value());
    // Parsing the raw parameter gives a comparable error because none of these texts has outer
    // white space to trim.
    EXPECT_EQ(value.error(), Uuid::parse(GetParam()).error());
}

// The second text has 11 digits in its last group instead of 12; the third has an underscore in
// place of the last hyphen.
INSTANTIATE_TEST_SUITE_P(Texts, IdValueRefused,
                         ::testing::Values("", "67e55044-10b1-426f-9247-bb680e5fe0c",
                                           "67e55044-10b1-426f-9247_bb680e5fe0c8"));

TEST(IdValue, WhiteSpaceOnlyIsRefusedAsTheEmptyText) {
    EXPECT_EQ(EntryIdValue::from_str(" \t\n").error(), Uuid::parse("").error());
}

TEST(IdValue, RoundTripsThroughUuidAndText) {
    const Uuid uuid = Uuid::generate_v4();
    const auto value = OccurrenceIdValue::from_uuid(uuid);
    EXPECT_EQ(value.uuid(), uuid);
    EXPECT_EQ(*OccurrenceIdValue::from_str(to_string(value)), value);
    // into_uuid() can only be called on an rvalue, hence the temporary copy.
    EXPECT_EQ(OccurrenceIdValue(value).into_uuid(), uuid);
}

TEST(IdValue, DebugQuotesTheTextAfterTheTypeName) {
    EXPECT_EQ(debug_string(*ActionIdValue::from_str(canonical)),
              std::string("ActionIdValue(\"") + canonical + "\")");
}

TEST(IdValue, DefaultIsTheNilUuid) {
    EXPECT_EQ(to_string(ClientIdValue{}), "00000000-0000-0000-0000-000000000000");
}

}  // namespace
}  // namespace orvella::domain_identifiers
