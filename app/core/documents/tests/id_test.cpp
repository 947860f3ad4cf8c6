/*
 * Checks that record identifiers parse, print, compare and hash by their UUID, and that
 * identifiers of different record types do not mix. The type separation is settled at compile
 * time, the rest at run time. One constant, `known`, is the expected value for the accepted
 * spellings and the source for the conversion, debug and hash checks.
 */
#include "app/core/documents/id.hpp"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <unordered_set>

namespace orvella::documents::id {
namespace {

using primitives::error::Error;

static_assert(!std::is_convertible_v<ContactId, ActionId>);
static_assert(!std::is_constructible_v<TaskId, domain_identifiers::EntryIdValue>);

// Dereferenced without a check, so this text has to parse.
const ContactId known = *ContactId::from_str("67e55044-10b1-426f-9247-bb680e5fe0c8");

class ContactIdTextForms : public ::testing::TestWithParam<const char*> {};

TEST_P(ContactIdTextForms, ParseToTheSameIdentifier) {
    const auto id = ContactId::from_str(GetParam());
    ASSERT_TRUE(id.has_value()) << primitives::error::to_string(id.error());
    EXPECT_EQ(*id, known);
    // Upper case, missing hyphens, braces and the urn prefix are accepted on input but do not
    // survive: the output is in lower case with hyphens.
    EXPECT_EQ(to_string(*id), "67e55044-10b1-426f-9247-bb680e5fe0c8");
}

INSTANTIATE_TEST_SUITE_P(Texts, ContactIdTextForms,
                         ::testing::Values("67E55044-10B1-426F-9247-BB680E5FE0C8",
                                           "67e5504410b1426f9247bb680e5fe0c8",
                                           "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
                                           "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8"));

class ContactIdRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(ContactIdRefused, CarryingTheRefusedText) {
    const auto id = ContactId::from_str(GetParam());
    ASSERT_FALSE(id.has_value());
    EXPECT_EQ(id.error(), Error::missing_value(GetParam()));
}

// One space before or after an otherwise valid UUID is enough for refusal: nothing is trimmed, and
// the error keeps the text as given.
INSTANTIATE_TEST_SUITE_P(Texts, ContactIdRefused,
                         ::testing::Values(" 67e55044-10b1-426f-9247-bb680e5fe0c8",
                                           "67e55044-10b1-426f-9247-bb680e5fe0c8 ", "", "team"));

TEST(RecordId, GeneratedIdentifiersReadBackFromTheirText) {
    const TaskId id = TaskId::generate();
    EXPECT_EQ(*TaskId::from_str(to_string(id)), id);
    EXPECT_NE(TaskId::generate(), id);
}

TEST(RecordId, ConvertsToItsIdentifierValueAndBack) {
    const auto value = domain_identifiers::ContactIdValue::from(known);
    EXPECT_EQ(value.as_str(), to_string(known));
    EXPECT_EQ(ContactId::from(value), known);
}

TEST(RecordId, DebugNamesTheType) {
    EXPECT_EQ(debug_string(known), "ContactId(67e55044-10b1-426f-9247-bb680e5fe0c8)");
}

TEST(RecordId, HashesByItsBytes) {
    // Both elements hold the same UUID, so a size of 1 needs equal hashes as well as equality.
    const std::unordered_set<EntryId> ids = {EntryId(known.uuid()), EntryId(known.uuid())};
    EXPECT_EQ(ids.size(), 1U);
}

}  // namespace
}  // namespace orvella::documents::id
