// Removing, deactivating and activating contacts, through the edit transaction of the cached
// document, and the reader's previews of them.
#include <gtest/gtest.h>

#include "app/core/domain/operations/operation.hpp"
#include "app/core/domain/tests/fixture.hpp"
#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::domain::people::contact {
namespace {

using documents::people::contact::ContactLifecycle;
using testing::day;
using testing::Fixture;
using testing::id_text;
using testing::IndividualId;
using testing::outcome_message;

// Each test starts from its own Fixture, sends operations through fixture.apply and then reads the
// document back. An accepted operation returns counts of what it did, which are compared with the
// maps of the document. A refused one is checked by its exact message, and where a whole copy was
// taken before, by equality with that copy. Setup order matters: work has to be open, completed or
// deactivated before the operation under test, because that state decides between acceptance and
// refusal. The last test asks the reader the same questions without changing anything.
TEST(RemoveContact, RemovesTheContactWithAllItsWorkUnlessHistoryOrReferencesRemain) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-04")));
    ASSERT_TRUE(fixture.apply(remove::RemoveContactOperation{grace}));
    EXPECT_FALSE(fixture.document().contacts.contains(grace));
    EXPECT_TRUE(fixture.document().actions.empty());
    EXPECT_TRUE(fixture.document().occurrences.empty());
    EXPECT_TRUE(fixture.document().entries.empty());

    // Alan's open entry drafts a next action for Linus: Linus cannot be removed.
    const auto alan = fixture.add_contact("Alan");
    const auto linus = fixture.add_contact("Linus");
    const auto alan_call =
        fixture.add_action(IndividualId::contact(alan), "Call", testing::once(fixture.today()));
    // Starts from a draft that is complete in itself and replaces just the next action. Wrapping
    // the value in changed marks this field as edited; the target is Linus although the entry
    // belongs to Alan's action.
    auto draft = testing::complete_draft(fixture.today());
    draft.next_action =
        documents::OperationValue<std::optional<work::entry::NextActionDraft>>::changed(
            work::entry::NextActionDraft{work::entry::NextActionDraft::NewAction{
                {.target = IndividualId::contact(linus),
                 .kind = documents::work::action_kind::ActionKind::Event,
                 .name = "Ping",
                 .schedule = testing::once(day("2026-03-20")),
                 .owner = documents::work::action_kind::Owner::Mine}}});
    ASSERT_TRUE(fixture.apply(work::entry::edit::EditEntryOperation{alan_call.entry_id, draft}));
    // auto without a reference makes a full copy, so the later comparison covers the whole
    // document and not only the contact.
    const auto before = fixture.document();
    // Linus has no action of his own here. What holds him is the draft in Alan's entry, so removal
    // has to look at entries beyond the contact's own work.
    EXPECT_EQ(outcome_message(fixture.apply(remove::RemoveContactOperation{linus})),
              "contact " + id_text(linus) +
                  " cannot be deleted because other journal entries still reference this "
                  "contact's planned next action");
    EXPECT_EQ(fixture.document(), before);

    // Comes after the check on Linus, which needs this entry still open with its draft. Once
    // completed, the entry counts as history and now blocks the removal of Alan himself.
    fixture.complete(alan_call.entry_id, fixture.today());
    EXPECT_EQ(
        outcome_message(fixture.apply(remove::RemoveContactOperation{alan})),
        "contact " + id_text(alan) + " has completed downstream history and cannot be deleted");
}

TEST(DeactivateContact, ClosesOutOpenWorkAndKeepsHistory) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    const auto one_time =
        fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-04")));
    auto deactivated = fixture.apply(deactivate::DeactivateContactOperation{grace});
    ASSERT_TRUE(deactivated);
    // The single occurrence was never completed, so there is no history to keep and the action is
    // deleted: one deleted, none ended.
    EXPECT_EQ(deactivated->deleted_actions, 1U);
    EXPECT_EQ(deactivated->ended_actions, 0U);
    EXPECT_FALSE(fixture.document().actions.contains(one_time.action_id));
    EXPECT_EQ(fixture.document().contacts.at(grace).lifecycle, ContactLifecycle::Inactive);
    EXPECT_EQ(outcome_message(fixture.apply(deactivate::DeactivateContactOperation{grace})),
              "contact " + id_text(grace) + " is already inactive");

    // A weekly action with two completed occurrences is ended at the second, not deleted.
    const auto alan = fixture.add_contact("Alan");
    const auto weekly = fixture.add_action(IndividualId::contact(alan), "Standup",
                                           testing::repeating("weekly", fixture.today()));
    // The result of the first completion carries the references of the occurrence that follows it.
    // They are the way to reach the second entry, so the completions have to run in this order.
    const auto second = fixture.complete(weekly.entry_id, fixture.today());
    const auto next = orvella::get<work::entry::NextActionResolution::RecurringOccurrence>(
        second.resolution.value);
    fixture.complete(next.references.entry_id, fixture.today());
    // Copied before the deactivation, so the expected ending does not depend on what that
    // operation does to the occurrences.
    const auto last_completed =
        fixture.document().occurrences.at(next.references.occurrence_id).date;
    auto ended = fixture.apply(deactivate::DeactivateContactOperation{alan});
    ASSERT_TRUE(ended) << outcome_message(ended);
    EXPECT_EQ(ended->ended_actions, 1U);
    EXPECT_EQ(ended->deleted_actions, 0U);
    // Two completions were made above, so two entries survive, while the one action behind them is
    // counted once as ended.
    EXPECT_EQ(ended->completed_entries_preserved, 2U);
    const auto& schedule = fixture.document().actions.at(weekly.action_id).schedule;
    // The ending is the date of the second, last completed occurrence, not the day of the
    // deactivation as such.
    EXPECT_EQ(orvella::get<documents::work::schedule::Schedule::Repeating>(schedule.value)
                  .recurrence.ending,
              last_completed);
    EXPECT_TRUE(
        work::action::open_occurrence_ids_for_action(fixture.document(), weekly.action_id).empty());
}

TEST(ActivateContact, PlansExactlyOneNextStepOrLeavesTheContactInactive) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    // The next step is valid in itself; the refusal comes from the contact being active already.
    EXPECT_EQ(outcome_message(fixture.apply(activate::ActivateContactOperation{
                  {ContactNextStep::PlanOn{fixture.today()}}, grace, fixture.today()})),
              "contact " + id_text(grace) + " is already active");
    fixture.deactivate(grace);

    const auto planned = day("2026-03-12");
    auto activated = fixture.apply(activate::ActivateContactOperation{
        {ContactNextStep::PlanOn{planned}}, grace, fixture.today()});
    ASSERT_TRUE(activated);
    EXPECT_EQ(activated->tasks, 1U);
    const auto tasks =
        work::open_schedule_task_ids_for(fixture.document(), IndividualId::contact(grace));
    // Has to be an ASSERT: front() on an empty vector is undefined, so the test must stop here if
    // no task was opened.
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_EQ(fixture.document().tasks.at(tasks.front()).due, planned);
    EXPECT_EQ(fixture.document().tasks.at(tasks.front()).created, fixture.today());
}

TEST(ActivateContact, ARefusedScheduleLeavesTheContactInactive) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.deactivate(grace);
    const auto before = fixture.document();
    // Grace is inactive, so the lifecycle allows the activation and the empty action name alone
    // causes the refusal. The equality below shows that she is not left active without a next
    // step.
    auto refused = fixture.apply(activate::ActivateContactOperation{
        {ContactNextStep::Schedule{"", fixture.today()}}, grace, fixture.today()});
    EXPECT_EQ(outcome_message(refused), "expected action name to have a value but it has no value");
    EXPECT_EQ(fixture.document(), before);
    EXPECT_EQ(fixture.document().contacts.at(grace).lifecycle, ContactLifecycle::Inactive);
}

TEST(ContactPreviews, ReaderPreviewsMatchTheOperations) {
    Fixture fixture;
    const auto grace = fixture.add_contact("Grace");
    fixture.add_action(IndividualId::contact(grace), "Lunch", testing::once(day("2026-03-04")));
    const workspace::WorkspaceReader reader(fixture.document());
    // Adding one single-date action brings one occurrence, one task and one entry, hence four
    // ones. The extra parentheses keep the commas inside the braces from being read as separate
    // macro arguments.
    EXPECT_EQ(reader.contact_delete_impact(grace).value(),
              (ContactDeleteImpact{.actions = 1, .occurrences = 1, .tasks = 1, .entries = 1}));
    const auto preview = reader.contact_deactivate_impact(grace).value();
    EXPECT_EQ(preview.deleted_actions, 1U);
    // The preview above already counts a deleted action, yet the contact is still active: asking
    // for an impact applies nothing.
    EXPECT_TRUE(fixture.document().contacts.at(grace).lifecycle == ContactLifecycle::Active);
    EXPECT_EQ(outcome_message(reader.contact_activate_impact(grace)),
              "contact " + id_text(grace) + " is already active");
    fixture.deactivate(grace);
    // Builds a new reader after the deactivation, so the answer is about the changed document
    // whether or not an earlier reader would follow edits.
    EXPECT_EQ(
        workspace::WorkspaceReader(fixture.document()).contact_activate_impact(grace).value().tasks,
        1U);
}

}  // namespace
}  // namespace orvella::domain::people::contact
