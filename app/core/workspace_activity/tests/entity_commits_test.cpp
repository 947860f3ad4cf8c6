// Finished workflows committed through a store: each applies one operation or hands its
// workflow back with what reopens it, and a refusal changes nothing.
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity {
namespace {

using documents::people::individual::IndividualId;
using orvella::commands::individual::IndividualTarget;

// Used both as the action's date and as today in the commits, so the two agree in every run.
const auto kCommitDay = testing::day("2026-03-02");

// Builds a finished attempt without driving the form: the workflow as it would be handed back, and
// the commit it would produce. Two calls for one contact give equal title, target, date, kind and
// owner, which is what makes the second commit a duplicate.
workflows::action::ActionCommitAttempt lunch_for(const documents::id::ContactId& contact) {
    const IndividualTarget target{IndividualTarget::Contact{contact}};
    return {workflows::action::ActionWorkflow::add_for(target),
            {*primitives::string::NonEmptyString::from_optional("Lunch"), target,
             documents::work::schedule::Schedule{
                 documents::work::schedule::Schedule::OneTime{kCommitDay}},
             documents::work::action_kind::ActionKind::Event,
             documents::work::action_kind::Owner::Mine}};
}

TEST(EntityCommits, ADuplicateActionHandsBackTheAttemptAndTheExistingAction) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommitDay);
    const auto grace = subject.add_contact("Grace");
    // The first commit must apply, since its action id is what the duplicate has to point at.
    auto first = action_commit::commit_action(lunch_for(grace), subject.store(), kCommitDay);
    ASSERT_TRUE(first);
    const auto before = subject.document();

    // A second, equal attempt is built rather than reused, because committing consumes the first.
    auto second = action_commit::commit_action(lunch_for(grace), subject.store(), kCommitDay);
    ASSERT_FALSE(second);
    // The pointer refers into second, which must outlive its use. A null pointer would mean
    // another kind of failure.
    const auto* duplicate =
        orvella::get_if<action_commit::ActionCommitFailure::Duplicate>(&second.error().value);
    ASSERT_NE(duplicate, nullptr);
    // The failure names the action already stored, so a caller can lead to it, and still carries
    // the attempt with its title.
    EXPECT_EQ(duplicate->existing, first->action_id);
    EXPECT_EQ(duplicate->attempt->commit.title.as_str(), "Lunch");
    EXPECT_EQ(subject.document(), before);

    // A contact id the document does not hold also fails, but as Plain: there is no existing
    // action to offer.
    auto gone = action_commit::commit_action(lunch_for(documents::id::ContactId::generate()),
                                             subject.store(), kCommitDay);
    ASSERT_FALSE(gone);
    EXPECT_TRUE(
        orvella::holds_alternative<action_commit::ActionCommitFailure::Plain>(gone.error().value));
}

// A contact removed on another device while its form was open: the form comes back, with the
// domain's refusal for the caller to name.
TEST(EntityCommits, ARefusedContactSaveHandsBackTheFormAndTheRefusal) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommitDay);
    const auto grace = subject.add_contact("Grace");
    const auto gone = documents::id::ContactId::generate();
    const auto before = subject.document();
    using workflows::contact::ContactCommit;
    // The workflow is opened on Grace's record under an id that is not stored, which imitates a
    // form whose contact has since gone. The commit changes only the name and leaves its other
    // fields unset.
    workflows::contact::ContactCommitAttempt attempt{
        workflows::contact::ContactWorkflow::edit(gone, before.contacts.at(grace)),
        {ContactCommit::Update{{documents::OperationValue<std::string>::changed("Ada"), {}, {}, {}},
                               gone}}};
    // The attempt is moved in, so the error is the only way for the caller to get its form back.
    // That is why a null workflow would lose what was typed.
    auto refused = contact_commit::commit_contact(std::move(attempt), subject.store(), kCommitDay);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().workflow, nullptr);
    // The refusal names the very id that was sent, not just the kind of error.
    EXPECT_EQ(refused.error().refusal,
              domain::error::Error(domain::error::Error::ContactNotFound{gone}));
    EXPECT_EQ(subject.document(), before);
}

TEST(EntityCommits, RefusedWorkflowsComeBackWithTheirFailures) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommitDay);
    const auto grace = subject.add_contact("Grace");
    const auto reader = subject.store().reader();

    // An activation confirmed while the contact became active elsewhere: opened as the
    // confirmation would show it, then committed against the current document.
    auto activation =
        *workflows::contact_lifecycle::ContactLifecycleWorkflow::open_deactivate(grace, reader);
    // Grace is active, so only a deactivation can be opened for her. Swapping its impact for
    // Activate and giving it a blank next-step form yields an activation that no longer fits the
    // document.
    activation.impact = {workflows::contact_lifecycle::ContactLifecycleImpact::Activate{}};
    activation.next_action = workflows::next_action_form::NextActionForm{};
    // An unfinished next step comes back unchanged, with nothing applied.
    auto unfinished = contact_lifecycle_commit::commit_contact_lifecycle(
        {activation}, subject.store(), kCommitDay);
    ASSERT_FALSE(unfinished);
    // The result is an error, yet its failure is empty. Callers can tell a form that still needs
    // input from an action the domain refused.
    EXPECT_FALSE(unfinished.error()->failure);
    // Choosing to defer completes the next step, so the same workflow now gets past the form check
    // and reaches the domain's answer. Each commit is given a copy, which is why activation can be
    // used again.
    activation.next_action->choose_defer();
    auto refused = contact_lifecycle_commit::commit_contact_lifecycle({activation}, subject.store(),
                                                                      kCommitDay);
    ASSERT_FALSE(refused);
    EXPECT_EQ(workflows::contact_lifecycle::to_string(*refused.error()->failure), "already active");

    // Deleting a contact twice.
    auto deletion = *workflows::contact_delete::ContactDeleteWorkflow::open(grace, reader);
    // The deletion is copied into both calls. The first removes the contact, and the second
    // repeats the same confirmation against a document that no longer has it.
    EXPECT_TRUE(contact_deletion_commit::commit_contact_deletion({deletion}, subject.store()));
    auto again = contact_deletion_commit::commit_contact_deletion({deletion}, subject.store());
    ASSERT_FALSE(again);
    // The failure is dereferenced here, so a repeated deletion must set it, unlike the unfinished
    // activation.
    EXPECT_EQ(workflows::contact_delete::to_string(*again.error()->failure), "missing contact");
}

TEST(EntityCommits, AUserPictureAloneAppliesNoOperation) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommitDay);
    auto workflow = workflows::user::UserWorkflow::open("Ada", "Lovelace", "");
    // Only the picture is touched; the empty values passed with the workflow leave the user's
    // other fields unchanged.
    workflow.avatar = {workflows::user::AvatarChange::Remove{}};
    auto committed = user_commit::commit_user({std::move(workflow), {}, {}, {}}, subject.store());
    ASSERT_TRUE(committed);
    // Success returns the picture change as an event for the caller to carry out, addressed to the
    // user rather than to a contact.
    EXPECT_EQ(*committed, (avatar::AvatarEvent{avatar::AvatarEvent::Remove{
                              avatar::AvatarTarget{avatar::AvatarTarget::User{}}}}));
    // A count of zero shows the store was not written at all, not even with an operation that
    // changes nothing.
    EXPECT_EQ(subject.change_count(), 0u);
}

TEST(EntityCommits, ACorrectionOfAnEntryGoneMeanwhileIsUnavailable) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommitDay);
    const auto report = subject.add_action(IndividualId::user(), "Report", kCommitDay);
    // The entry has to be completed first, because only a completed entry opens for correction and
    // the result is dereferenced unchecked.
    subject.complete(report.entry_id, "call back", documents::work::reaction::Sentiment::Positive,
                     testing::day("2026-03-09"));
    auto workflow = *workflows::edit_completed_entry::EditCompletedEntryWorkflow::open(
        report.entry_id, subject.store().reader());
    // Replacing the id after opening imitates an entry that vanished while its form was open.
    workflow.entry = documents::id::EntryId::generate();
    // Taken after the setup, so adding and completing the report are not counted.
    const auto changes = subject.change_count();
    auto committed =
        entry_commit::commit_edit_completed_entry({std::move(workflow), {}}, subject.store());
    ASSERT_FALSE(committed);
    // An unavailable entry is an error with refused unset, which keeps it apart from a correction
    // the domain turned down.
    EXPECT_FALSE(committed.error().refused);
    EXPECT_EQ(subject.change_count(), changes);
}

TEST(EntityCommits, ActionEditsAndDeletionsReachTheDocument) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kCommitDay);
    const auto grace = subject.add_contact("Grace");
    const auto lunch = subject.add_action(IndividualId::contact(grace), "Lunch", kCommitDay);

    using screens::tasks::ScheduleEdit;
    // Each call builds the same rename with a different schedule, leaving the remaining fields
    // unset, so the schedule alone decides the outcome.
    const auto rename = [&](ScheduleEdit schedule) {
        return screens::tasks::ActionEditCommit{
            lunch.occurrence_id,
            documents::OperationValue<primitives::string::NonEmptyString>::changed(
                *primitives::string::NonEmptyString::from_optional("Long lunch")),
            std::nullopt,
            {},
            {},
            std::move(schedule)};
    };
    // A default Repeating carries no rule, so the edit fails with MissingRepeats.
    auto missing_repeats = action_commit::apply_action_edit(rename({ScheduleEdit::Repeating{}}),
                                                            subject.store(), kCommitDay);
    ASSERT_FALSE(missing_repeats);
    EXPECT_TRUE(orvella::holds_alternative<screens::tasks::ActionEditFailure::MissingRepeats>(
        missing_repeats.error().first.value));
    // The rename travelled in the same edit and must not have been applied: an edit takes effect
    // whole or not at all.
    EXPECT_EQ(subject.document().actions.at(lunch.action_id).name, "Lunch");
    // With NoChange the same rename applies, which shows that the schedule caused the earlier
    // failure.
    ASSERT_TRUE(action_commit::apply_action_edit(rename({ScheduleEdit::NoChange{}}),
                                                 subject.store(), kCommitDay));
    EXPECT_EQ(subject.document().actions.at(lunch.action_id).name, "Long lunch");

    // Grace's only next step goes, and the deferral chosen in its place stands.
    auto deletion = *workflows::action_delete::ActionDeleteWorkflow::open(lunch.action_id,
                                                                          subject.store().reader());
    // The next-step form is present only when the deletion needs a replacement, so it is asserted
    // before being used.
    ASSERT_TRUE(deletion.next_action);
    // The choice has to be made before the commit, which takes the workflow by move.
    deletion.next_action->choose_defer();
    ASSERT_TRUE(action_deletion_commit::commit_action_deletion({std::move(deletion)},
                                                               subject.store(), kCommitDay));
    EXPECT_FALSE(subject.document().actions.contains(lunch.action_id));
    // Exactly one task is left. Two would mean the deleted action's task had stayed beside the
    // deferral, and none would leave Grace without a next step.
    EXPECT_EQ(subject.document().tasks.size(), 1u);
}

}  // namespace
}  // namespace orvella::workspace_activity
