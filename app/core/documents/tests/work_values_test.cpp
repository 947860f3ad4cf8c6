/*
 * Checks small value types used by the work documents: the texts and hash of an individual, the
 * order of the enumeration tables, and how a recurrence becomes a rule and compares. The tests
 * need no stored document and share only one contact id.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/schedule.hpp"

namespace orvella::documents {
namespace {

using people::individual::IndividualId;
using temporal::date::Date;
using work::schedule::Recurrence;

const id::ContactId kContact = *id::ContactId::from_str("67e55044-10b1-426f-9247-bb680e5fe0c8");

TEST(IndividualId, PrintsAndHashesByVariantAndContact) {
    EXPECT_EQ(to_string(IndividualId::user()), "user");
    EXPECT_EQ(to_string(IndividualId::contact(kContact)), "67e55044-10b1-426f-9247-bb680e5fe0c8");
    EXPECT_EQ(debug_string(IndividualId::user()), "User");
    EXPECT_EQ(debug_string(IndividualId::contact(kContact)),
              "Contact(ContactId(67e55044-10b1-426f-9247-bb680e5fe0c8))");
    // Three values go in and two remain, because the two equal contacts must agree in both hash
    // and equality.
    const std::unordered_set<IndividualId> individuals{
        IndividualId::user(), IndividualId::contact(kContact), IndividualId::contact(kContact)};
    EXPECT_EQ(individuals.size(), 2U);
}

TEST(ActionKind, TextsInOfferedOrder) {
    using work::action_kind::kActionKindTexts;
    using work::action_kind::kOwnerTexts;
    // Rows are read by index because their order is what is tested; a lookup by value would pass
    // in any order.
    EXPECT_EQ(kActionKindTexts[0].second, "event");
    EXPECT_EQ(kActionKindTexts[1].second, "commitment");
    EXPECT_EQ(kOwnerTexts[0].second, "mine");
    EXPECT_EQ(to_string(work::action_kind::Owner::Theirs), "theirs");
}

TEST(Recurrence, MakesARuleWhateverItsEnding) {
    const Recurrence ended{*Date::from_str("2020-01-06"), "weekly on Monday",
                           Date::from_str("2020-02-01").value()};
    const auto rule = ended.try_as_rule();
    // The ending, 2020-02-01, neither blocks the rule nor limits it. 2024-01-01 is itself a
    // Monday, so the next occurrence strictly after it is 2024-01-08.
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->starting, ended.starting);
    EXPECT_EQ(rule->next_occurrence_after(*Date::from_str("2024-01-01")),
              *Date::from_str("2024-01-08"));
}

TEST(Recurrence, ReportsTheParserErrorForAnUnparsableExpression) {
    // Construction accepts any text; the expression is parsed only when a rule is asked for.
    const Recurrence broken{*Date::from_str("2024-01-01"), "whenever", std::nullopt};
    const auto rule = broken.try_as_rule();
    ASSERT_FALSE(rule.has_value());
    EXPECT_TRUE(orvella::holds_alternative<temporal::error::Error::InvalidRecurrence>(
        rule.error().value()));
}

// The text is compared as it stands, so a capital letter or a trailing space is enough to make two
// recurrences differ.
TEST(Recurrence, EqualOnlyWithTheSameExpressionText) {
    const Recurrence weekly{*Date::from_str("2024-01-01"), "weekly", std::nullopt};
    Recurrence capitalised = weekly;
    capitalised.repeats = "Weekly";
    Recurrence spaced = weekly;
    spaced.repeats = "weekly ";
    Recurrence ending = weekly;
    ending.ending = *Date::from_str("2024-06-01");
    EXPECT_EQ(weekly, Recurrence(weekly));
    EXPECT_NE(weekly, capitalised);
    EXPECT_NE(weekly, spaced);
    EXPECT_NE(weekly, ending);
}

}  // namespace
}  // namespace orvella::documents
