// The confirmations in front of ending and deleting actions and deleting contacts: what they
// show when they open, when they confirm, and the failures refusals map to.
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::workflows {
namespace {

using documents::people::individual::IndividualId;
using Error = domain::error::Error;

// The day the stores and the delete workflow are given as today. The deferral date expected below
// is counted from it.
const auto kRemovalDay = testing::day("2026-03-02");

// The three failure types are compared through their printed text, which lets one table hold them
// all. Some refusals become a fixed sentence without an id, while others keep a message that names
// the action or contact.
TEST(RemovalFailures, RefusalsMapToTheirKindsOrCarryTheirMessage) {
    const auto action = documents::id::ActionId::generate();
    const auto contact = documents::id::ContactId::generate();
    // Ids are generated anew on each run, so the expected messages have to be put together from
    // this text.
    const auto id = documents::id::to_string(action);
    using End = action_end::ActionEndWorkflowFailure;
    using Delete = action_delete::ActionDeleteWorkflowFailure;
    using ContactFailure = contact_delete::ContactDeleteWorkflowFailure;
    const std::vector<std::pair<std::string, std::string>> cases{
        {to_string(End::from_domain_error(Error{Error::ActionNotRecurring{action}})),
         "not recurring"},
        {to_string(End::from_domain_error(Error{Error::ActionWithoutCompletedHistory{action}})),
         "no completed relationship history"},
        {to_string(End::from_domain_error(Error{Error::ActionIsOnlyNextAction{action}})),
         "this is the contact's only required next action; schedule or defer another next action "
         "before ending it"},
        {to_string(End::from_domain_error(Error{Error::ActionEndBeforeHistory{action}})),
         "action " + id + " cannot end before its completed history"},
        {to_string(Delete::from_domain_error(Error{Error::ActionHasCompletedHistory{action}})),
         "completed relationship history"},
        {to_string(Delete::from_domain_error(Error{Error::ActionDeleteNextActionChanged{action}})),
         "the contact already has another next action; review deletion again"},
        {to_string(Delete::from_domain_error(Error{Error::ActionDeleteNeedsNextAction{action}})),
         "choose the contact's next action before deleting action " + id},
        {to_string(
             ContactFailure::from_domain_error(Error{Error::ContactNextActionReferenced{contact}})),
         "other journal entries still reference this contact's planned next action"},
        {to_string(ContactFailure::from_domain_error(Error{Error::ContactInactive{contact}})),
         "contact " + documents::id::to_string(contact) + " is inactive"},
    };
    for (const auto& [shown, expected] : cases) {
        EXPECT_EQ(shown, expected);
    }
}

// Follows one deletion from opening to confirmation: a recorded failure, a confirm that is held
// back, the choice of a replacement, and a confirm that goes through. Each step moves the workflow
// into the next, so the earlier variables must not be used again.
TEST(ActionDeleteWorkflow, TheOnlyNextStepNeedsAReplacementBeforeConfirming) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kRemovalDay);
    const auto grace = subject.add_contact("Grace");
    // The padded name goes in here, and the workflow is expected to show it trimmed.
    const auto lunch = subject.add_action(IndividualId::contact(grace), " Lunch ", kRemovalDay);
    auto workflow =
        *action_delete::ActionDeleteWorkflow::open(lunch.action_id, subject.store().reader());
    EXPECT_EQ(workflow.action.name, "Lunch");
    EXPECT_FALSE(workflow.removes_completed_history);
    EXPECT_EQ(workflow.impact, (RemovalImpact{1, 1, 1}));
    // Lunch is Grace's only planned step, so the workflow opens with a form for choosing what
    // replaces it.
    ASSERT_TRUE(workflow.next_action);

    using E = action_delete::ActionDeleteWorkflowEvent;
    // Puts the workflow in the state it has after a refused deletion, without having to bring
    // about the refusal in the store.
    auto refused = std::move(workflow).with_failure(
        action_delete::ActionDeleteWorkflowFailure::from_domain_error(
            Error{Error::ActionDeleteNextActionChanged{lunch.action_id}}));
    // No replacement has been chosen yet, so confirming leaves the workflow open.
    auto still_open = update(std::move(refused), E{E::Confirm{}}, kRemovalDay);
    ASSERT_TRUE(still_open.is_continuing());
    auto deferred = update(
        std::move(orvella::get<0>(still_open.arm).state),
        E{E::EditNextAction{{next_action_form::NextActionFormEvent::ChooseDefer{}}}}, kRemovalDay);
    // Arm 0 of an outcome holds the state that continues, and arm 1 holds the transition that
    // leaves the workflow.
    auto chosen = std::move(orvella::get<0>(deferred.arm).state);
    // The failure recorded earlier is gone by now, so an old message does not stay beside the new
    // choice.
    EXPECT_FALSE(chosen.failure);
    EXPECT_TRUE(chosen.can_confirm(kRemovalDay));

    auto confirmed = update(std::move(chosen), E{E::Confirm{}}, kRemovalDay);
    // Has to hold before arm 1 is read below.
    ASSERT_FALSE(confirmed.is_continuing());
    const auto& attempt = *orvella::get<action_delete::ActionDeleteWorkflowTransition::Confirmed>(
                               orvella::get<1>(confirmed.arm).transition.value)
                               .attempt;
    // Choosing to defer without giving a date resolves to a week after today: 2 March plus seven
    // days is 9 March.
    EXPECT_EQ(attempt.next_action(kRemovalDay),
              (next_action_form::ResolvedNextAction{
                  next_action_form::ResolvedNextAction::Defer{testing::day("2026-03-09")}}));
}

TEST(ActionEndWorkflow, OnlyRepeatingActionsCanEnd) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kRemovalDay);
    // Added with a single date and no recurrence, so there is no series to end.
    const auto report = subject.add_action(IndividualId::user(), "Report", kRemovalDay);
    // The refusal comes from opening the workflow, before there is anything to confirm.
    const auto opened =
        action_end::ActionEndWorkflow::open(report.action_id, subject.store().reader());
    ASSERT_FALSE(opened);
    EXPECT_EQ(to_string(action_end::ActionEndWorkflowFailure::from_domain_error(opened.error())),
              "not recurring");

    // An id the store has never held is refused as missing, not as "not recurring". Here the
    // domain error is printed directly, without being mapped to a workflow failure.
    const auto missing = documents::id::ActionId::generate();
    EXPECT_EQ(domain::error::to_string(
                  action_end::ActionEndWorkflow::open(missing, subject.store().reader()).error()),
              "action " + documents::id::to_string(missing) + " does not exist");
}

// With one completed entry in a repeating action, both ways out are open: ending the series, or
// deleting it along with its history.
TEST(ActionRemoval, ASeriesWithCompletedHistoryEndsOrIsDeletedWithIt) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kRemovalDay);
    const auto review =
        subject.add_series(IndividualId::user(), "Review", "weekly", testing::day("2026-02-23"));
    // Completing the first entry gives the series its history and plans the next one for 9 March.
    // The table above lists a refusal to end for actions that have no such history.
    subject.complete(review.entry_id, "next week", documents::work::reaction::Sentiment::Neutral,
                     testing::day("2026-03-09"));

    // Taken after the completion, so that both workflows open on a series that already has
    // history.
    const auto reader = subject.store().reader();
    auto ending = action_end::ActionEndWorkflow::open(review.action_id, reader);
    ASSERT_TRUE(ending) << domain::error::to_string(ending.error());
    // The figures shown must be the reader's own for ending, so the user confirms what the domain
    // counts.
    EXPECT_EQ(ending->impact, *reader.action_end_impact(review.action_id));
    const auto deleting = action_delete::ActionDeleteWorkflow::open(review.action_id, reader);
    ASSERT_TRUE(deleting) << domain::error::to_string(deleting.error());
    // Lunch, which was never completed, had this flag unset in the earlier test.
    EXPECT_TRUE(deleting->removes_completed_history);
    // The impact has to come from the query that includes completed history, to match the flag
    // above.
    EXPECT_EQ(deleting->impact,
              *reader.action_delete_with_completed_history_impact(review.action_id));

    using E = action_end::ActionEndWorkflowEvent;
    // Ending asks for no replacement, so a single confirm leaves the workflow. This update takes
    // no date either, unlike the one for deleting.
    EXPECT_FALSE(update(std::move(*ending), E{E::Confirm{}}).is_continuing());
}

TEST(ContactDeleteWorkflow, ShowsTheNameAndConfirmsAtOnce) {
    auto document = testing::active_workspace();
    const auto ann = documents::id::ContactId::generate();
    // The contact is written straight into the document instead of through an operation, so its
    // padded name reaches the workflow as it stands and the trimmed name below must be the work of
    // the reading side.
    document.contacts.emplace(
        ann, documents::people::contact::ContactDocument{
                 " Ann ", "", documents::people::group::ContactGroup::Partner,
                 documents::people::contact::ContactLifecycle::Active, "", std::nullopt});
    // The reader is built over the local document, which stays in scope until the test ends.
    auto workflow = *contact_delete::ContactDeleteWorkflow::open(
        ann, domain::workspace::WorkspaceReader(document));
    EXPECT_EQ(workflow.display_name, "Ann");
    EXPECT_EQ(workflow.group, documents::people::group::ContactGroup::Partner);
    using E = contact_delete::ContactDeleteWorkflowEvent;
    // Deleting a contact has no form to fill in, so the first confirm is enough.
    EXPECT_FALSE(update(std::move(workflow), E{E::Confirm{}}).is_continuing());
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows
