// Impacts merge as sets with Everything absorbing; each operation reports its own before the
// change.
#include <gtest/gtest.h>

#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/domain/operations/operation.hpp"
#include "app/core/domain/tests/fixture.hpp"

namespace orvella::domain::operations {
namespace {

using testing::ContactGroup;
using testing::Fixture;
using testing::IndividualId;

// Spares the tables below the nested spelling of a scope for one group.
TransactionScope group_scope(ContactGroup group) {
    return TransactionScope{TransactionScope::Group{group}};
}

// Each row gives two impacts and their union. An impact holds either a set of scopes, possibly
// empty, or everything, and the rows cover an overlap, two disjoint scopes, two empty sets and
// everything on either side.
TEST(TransactionImpact, MergingUnitesScopesAndEverythingAbsorbs) {
    const auto entry = documents::id::EntryId::generate();
    const auto contact = IndividualId::contact(documents::id::ContactId::generate());
    struct Case {
        const char* name;
        TransactionImpact left;
        TransactionImpact right;
        TransactionImpact expected;
    };
    const std::vector<Case> cases{
        {"shared scope kept once", TransactionImpact::for_group(ContactGroup::Align),
         TransactionImpact::scoped({group_scope(ContactGroup::Align),
                                    TransactionScope{TransactionScope::WorkspaceDetails{}}}),
         TransactionImpact::scoped({group_scope(ContactGroup::Align),
                                    TransactionScope{TransactionScope::WorkspaceDetails{}}})},
        {"entry and individual", entry_details_impact(entry),
         TransactionImpact::for_individual(contact),
         TransactionImpact::scoped({TransactionScope{TransactionScope::EntryDetails{entry}},
                                    TransactionScope{TransactionScope::Individual{contact}}})},
        {"two empty stay empty", TransactionImpact(), TransactionImpact(), TransactionImpact()},
        {"everything on the right", entry_details_impact(entry), TransactionImpact::everything(),
         TransactionImpact::everything()},
        {"everything on the left", TransactionImpact::everything(), TransactionImpact(),
         TransactionImpact::everything()},
    };
    for (const Case& c : cases) {
        // Merging is checked in both directions, since the order of the sides must not matter. The
        // copies leave the row unchanged for the second check.
        EXPECT_EQ(TransactionImpact(c.left).merged(c.right), c.expected) << c.name;
        EXPECT_EQ(TransactionImpact(c.right).merged(c.left), c.expected) << c.name;
    }
    EXPECT_TRUE(TransactionImpact().is_empty());
    EXPECT_EQ(debug_string(TransactionImpact::for_group(ContactGroup::Guide)),
              "Scoped({Group(guide)})");
}

// Operations are built and asked for their impact but not applied, so all answers come from the
// same document, in which the one contact stands in Partner.
TEST(Operation, ImpactOfEachKindIsMeasuredOnTheDocumentBeforeTheChange) {
    Fixture fixture;
    const auto ada = fixture.add_contact("Grace", "Hopper", ContactGroup::Partner);
    const auto& before = fixture.document();
    const auto user = TransactionImpact::for_individual(IndividualId::user());
    // An avatar shows wherever the contact is listed, so its impact joins the individual with the
    // contact's present group, which has to be looked up in the document.
    const auto contact_in_partner =
        TransactionImpact::for_individual(IndividualId::contact(ada))
            .merged(TransactionImpact::for_group(ContactGroup::Partner));

    const Operation update_user{people::user::update::UpdateUserOperation{}};
    EXPECT_EQ(update_user.transaction_impact(before), user);
    const Operation avatar{SetUserAvatar{}};
    EXPECT_EQ(avatar.transaction_impact(before), user);
    // A move names both groups: Partner, which the document says the contact is leaving, and
    // Guide, which the operation says it is entering. Asked after the change, the document would
    // no longer tell the first.
    const auto moved_to_guide = TransactionImpact::for_contact_details(ada)
                                    .merged(TransactionImpact::for_group(ContactGroup::Partner))
                                    .merged(TransactionImpact::for_group(ContactGroup::Guide));
    const Operation move{
        people::contact::update::UpdateContactOperation::move_group(ada, ContactGroup::Guide)};
    EXPECT_EQ(move.transaction_impact(before), moved_to_guide);
    // A rename that leaves the group alone names the contact's details and no group, unlike the
    // move above.
    const Operation rename{people::contact::update::UpdateContactOperation::patch(
        ada, people::contact::TextPatch::changed("Ada"), {}, {}, {})};
    EXPECT_EQ(rename.transaction_impact(before), TransactionImpact::for_contact_details(ada));
    const Operation contact_avatar{
        people::contact::avatar::SetContactAvatarOperation{std::nullopt, ada}};
    EXPECT_EQ(contact_avatar.transaction_impact(before), contact_in_partner);
    // The task id is freshly generated, so no individual can be found for it and the impact widens
    // to everything instead of naming too little.
    const Operation defer{
        work::task::defer::DeferTaskOperation{fixture.today(), documents::id::TaskId::generate()}};
    EXPECT_EQ(defer.transaction_impact(before), TransactionImpact::everything());
    const auto entry = documents::id::EntryId::generate();
    // The entry does not exist either, yet the impact stays narrow: the operation itself carries
    // the entry id that the scope needs.
    const Operation sentiment{work::entry::edit::EditEntrySentimentOperation{std::nullopt, entry}};
    EXPECT_EQ(sentiment.transaction_impact(before), entry_details_impact(entry));
}

// An edit of work names the work of the individual its record is for, found on the document
// before the change; a lifecycle change names the contact's details besides.
TEST(Operation, EditsOfWorkNameTheWorkOfTheirIndividual) {
    // Lunch belongs to the contact and Plan to the user, so that a row which named the wrong
    // individual would not match.
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto lunch =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(fixture.today()));
    const auto plan =
        fixture.add_action(IndividualId::user(), "Plan", testing::once(fixture.today()));
    const auto& before = fixture.document();
    const auto graces = TransactionImpact::for_work(IndividualId::contact(grace));
    const auto users = TransactionImpact::for_work(IndividualId::user());
    // Each operation is given a different kind of id to start from: task, occurrence, action,
    // entry or contact. All must lead to the same two answers, the work of Grace or the work of
    // the user. The last row has an id that leads nowhere and falls back to everything.
    const std::vector<std::pair<const char*, std::pair<Operation, TransactionImpact>>> cases{
        {"task deferred",
         {{work::task::defer::DeferTaskOperation{fixture.today(), lunch.task_id}}, graces}},
        {"user's task deferred",
         {{work::task::defer::DeferTaskOperation{fixture.today(), plan.task_id}}, users}},
        {"occurrence rescheduled",
         {{work::occurrence::RescheduleOccurrenceOperation{fixture.today(), lunch.occurrence_id}},
          graces}},
        {"occurrence skipped",
         {{work::occurrence::SkipOccurrenceOperation{fixture.today(), lunch.occurrence_id}},
          graces}},
        {"action ended", {{work::action::end::EndActionOperation{lunch.action_id}}, graces}},
        {"action deleted",
         {{work::action::deletion::DeleteActionOperation{std::nullopt, plan.action_id,
                                                         fixture.today()}},
          users}},
        {"entry completed",
         {{work::entry::complete::CompleteEntryOperation{
              testing::complete_draft(fixture.today()), lunch.entry_id,
              testing::at_noon(fixture.today()), fixture.today()}},
          graces}},
        {"contact deactivated",
         {{people::contact::deactivate::DeactivateContactOperation{grace}},
          TransactionImpact::for_contact_details(grace).merged(graces)}},
        {"unknown task",
         {{work::task::defer::DeferTaskOperation{fixture.today(),
                                                 documents::id::TaskId::generate()}},
          TransactionImpact::everything()}},
    };
    // Impacts are only measured here, so the rows do not affect each other: deleting the plan in
    // one row does not take it away from another.
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(expected.first.transaction_impact(before), expected.second) << name;
    }
    EXPECT_EQ(debug_string(users), "Scoped({Work(User)})");
}

// No document is involved: the answer must come from the operation alone, so random ids will do.
// False is the cautious answer, given wherever tasks, occurrences or lifecycles may change.
TEST(Operation, OnlyEditsOfDetailsSayTheyLeaveTheWorkAlone) {
    const auto contact = documents::id::ContactId::generate();
    const auto expect = [](const char* name, const Operation& operation, bool expected) {
        EXPECT_EQ(operation.leaves_work_alone(), expected) << name;
    };
    expect("user", {people::user::update::UpdateUserOperation{}}, true);
    expect("user avatar", {SetUserAvatar{}}, true);
    expect("group", {people::group::UpdateGroupOperation{}}, true);
    expect(
        "contact",
        {people::contact::update::UpdateContactOperation::move_group(contact, ContactGroup::Guide)},
        true);
    expect("contact avatar", {people::contact::avatar::SetContactAvatarOperation{{}, contact}},
           true);
    expect("contact deactivation",
           {people::contact::deactivate::DeactivateContactOperation{contact}}, false);
    expect("task deferral",
           {work::task::defer::DeferTaskOperation{testing::day("2026-03-02"),
                                                  documents::id::TaskId::generate()}},
           false);
    // Content only added to an entry leaves the work alone; content removed may not.
    const auto entry = documents::id::EntryId::generate();
    // The same operation type answers differently by its value: a sentiment that is cleared gives
    // false and one that is set gives true. The two text edits below follow the same rule.
    expect("entry sentiment cleared",
           {work::entry::edit::EditEntrySentimentOperation{std::nullopt, entry}}, false);
    expect(
        "entry sentiment set",
        {work::entry::edit::EditEntrySentimentOperation{work::entry::Sentiment::Positive, entry}},
        true);
    expect("entry text cleared", {work::entry::edit::EditEntryTextOperation{std::nullopt, entry}},
           false);
    expect("entry text set",
           {work::entry::edit::EditEntryTextOperation{
               primitives::string::NonEmptyString::from_str("went well").value(), entry}},
           true);
    // An edit with a whole draft answers false even when the draft is empty, as here.
    expect("entry edit", {work::entry::edit::EditEntryOperation{entry, {}}}, false);
}

TEST(Operation, SetUserAvatarWithNoneRemovesOnlyTheAvatar) {
    Fixture fixture;
    fixture.add_contact("Grace");
    // Works on a copy, because the fixture hands out its document as const; the copy is then put
    // back as a whole through the cache.
    auto with_avatar = fixture.document();
    // The avatar has to be there first, or its removal would show nothing. Its content does not
    // matter to the test: the hash is just 32 equal bytes.
    with_avatar.user_avatar = documents::assets::WorkspaceAssetReference{
        api::id::WorkspaceAssetDocumentId::generate(),
        documents::assets::AssetContentHash(
            encryption::hash::HashValue::from_bytes(std::vector<std::uint8_t>(32, 7))),
        std::nullopt};
    fixture.cached().replace(with_avatar);

    // Goes through the general Operation wrapper rather than the concrete type, so the wrapper's
    // dispatch is exercised as well. The name and context checked afterwards are those the fixture
    // started with.
    ASSERT_TRUE(fixture.apply(Operation{SetUserAvatar{std::nullopt}}));
    EXPECT_FALSE(fixture.document().user_avatar);
    EXPECT_EQ(fixture.document().user_first_name, "Ada");
    EXPECT_EQ(fixture.document().user_context, "I build engines.");
}

// Clearing and leaving alone must stay apart through the conversion: a change to no text becomes a
// change to the empty text, while an unchanged value stays unchanged. Mixing them up would either
// lose a clearing or wipe a text nobody touched.
TEST(TextOperationValue, ConversionsFromDocumentPatches) {
    namespace values = concrete_operation_value;
    using primitives::string::NonEmptyString;
    using Optional = documents::OperationValue<std::optional<NonEmptyString>>;
    EXPECT_EQ(values::from_optional_text(Optional::changed(std::nullopt)),
              values::TextOperationValue::changed(""));
    EXPECT_EQ(values::from_optional_text(Optional::unchanged()),
              values::TextOperationValue::unchanged());
    EXPECT_EQ(values::from_required_text(documents::OperationValue<NonEmptyString>::changed(
                  NonEmptyString::from_str("x").value())),
              values::TextOperationValue::changed("x"));
    EXPECT_EQ(values::from_text(documents::OperationValue<std::string>::changed("")),
              values::TextOperationValue::changed(""));
}

}  // namespace
}  // namespace orvella::domain::operations
