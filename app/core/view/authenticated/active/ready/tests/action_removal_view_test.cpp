// The confirmations that delete or end an action as the shell draws them: the review's texts and
// subject, its counts as plain digits, the replacement next step a deletion may ask for, and the
// notice with its reason once the change is no longer possible.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_removal.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

namespace flows = ::orvella::workspace_activity::workflows;
using components::command::CommandAction;
using components::confirmation::ConfirmationCommandRole;
using components::confirmation::ConfirmationInputViewModel;
using components::confirmation::ConfirmationReviewViewModel;
using components::confirmation::ConfirmationSubjectViewModel;
using components::confirmation::ConfirmationUnavailableViewModel;
using components::confirmation::ConfirmationViewModel;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using flows::action_delete::ActionDeleteWorkflow;
using flows::action_delete::ActionDeleteWorkflowFailure;
using flows::action_end::ActionEndWorkflow;
using flows::action_end::ActionEndWorkflowFailure;
using localization::Locale;
using task_summaries::actions::ActionDeleteUnavailableReasonViewModel;
using task_summaries::actions::ActionEndUnavailableReasonViewModel;

// Only the delete view takes a day; action_end_workflow_view_model is called without one. Fixing
// the date keeps these expectations independent of the day the tests run.
const auto kRemovalDay = temporal::date::Date::from_ymd(2026, 3, 2).value();
// Grace is filed in the document under this id and lunch() names the same id as its individual.
// The two uses must agree, since the expected target name "Grace Hopper" is found through it.
const auto kLunchGuest =
    documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();
const auto kLunch =
    documents::id::ActionId::from_str("9b2c5d1e-0000-4000-8000-000000000001").value();

// Builds a workspace owned by Ada Lovelace with Grace as its one added contact. The entry is keyed
// by kLunchGuest because the contact document gets no id of its own here.
documents::workspace::WorkspaceDocument document_with_grace() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    documents::people::contact::ContactDocument grace;
    grace.first_name = "Grace";
    grace.last_name = "Hopper";
    grace.group = documents::people::group::ContactGroup::Guide;
    document.contacts.emplace(kLunchGuest, grace);
    return document;
}

// A positional aggregate of title, action id, individual, kind and owner. Commitment and Theirs
// are read back twice, as the labels "Commitment" and "Theirs" in the subject and as plain enum
// values beside the review.
flows::ActionSummary lunch() {
    return {"Lunch", kLunch, documents::people::individual::IndividualId::contact(kLunchGuest),
            ActionKind::Commitment, Owner::Theirs};
}

// The two empty optionals are the replacement next action and the failure, which single tests fill
// in. The counts are occurrences, tasks and entries: {0, 1, 12} has three different numbers, so
// two swapped counts would show up in the impact summary. The closing false leaves the completed
// history out of the deletion.
ActionDeleteWorkflow delete_workflow() {
    return {lunch(), std::nullopt, std::nullopt, {0, 1, 12}, false};
}

// An ending has no next action to ask for, so a single optional, the failure, stands before the
// counts. {3, 1, 0} reads as three occurrences, one task and no entries.
ActionEndWorkflow end_workflow() {
    return {lunch(), std::nullopt, {3, 1, 0}};
}

// Bundles what both view functions need, so a test states just the workflow it is about. The tests
// hold it as const and build a new view from it for each workflow.
struct Removal {
    documents::workspace::WorkspaceDocument document = document_with_grace();
    // Members are initialized in the order they are declared, so document has to stay above
    // reader. With the two swapped, the reader would be constructed from a document that does not
    // exist yet.
    domain::workspace::WorkspaceReader reader{document};
    avatar::WorkspaceAvatarStatuses avatars;

    // Draws a deletion with the fixed day and in English. The dispatch test at the end compares
    // against this result, so it has to pass the same day, avatars and locale there.
    ActionDeleteWorkflowViewModel deleted(const ActionDeleteWorkflow& workflow) const {
        return action_delete_workflow_view_model(workflow, reader, avatars, kRemovalDay,
                                                 Locale::English);
    }
    ActionEndWorkflowViewModel ended(const ActionEndWorkflow& workflow) const {
        return action_end_workflow_view_model(workflow, reader, avatars, Locale::English);
    }
};

// Steps from the generic confirmation to its Review case and follows the pointer inside. The
// reference leads into data held by the confirmation, so the view must outlive it; that is why the
// callers keep the view in a named local instead of passing a temporary.
const ConfirmationReviewViewModel& review_of(const ConfirmationViewModel& confirmation) {
    return *orvella::get<ConfirmationViewModel::Review>(confirmation.value).review;
}

// The counterpart of review_of for the Unavailable case, which has a title, a message and a
// dismiss command but no confirm command. The same lifetime rule holds for the reference it
// returns.
const ConfirmationUnavailableViewModel& notice_of(const ConfirmationViewModel& confirmation) {
    return *orvella::get<ConfirmationViewModel::Unavailable>(confirmation.value).unavailable;
}

// Wraps a workflow event the way a command carries it: first as ActiveWorkspaceEvent::Workflow,
// then through active_workspace_root_event into a model::Event. Expected events built here can be
// compared by value with the ones on the buttons.
model::Event removal_workflow_root_event(flows::ActiveWorkspaceWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{std::move(event)}});
}

TEST(ActionRemovalView, DeletingReviewsTheActionWithItsCountsAsDigits) {
    const Removal removal;
    const auto view = removal.deleted(delete_workflow());
    // There are two layers here. The outer confirmation carries the action, the impact and the
    // history flag as data, and its own confirmation field holds the generic review that is drawn.
    const auto& confirmation =
        *orvella::get<ActionDeleteWorkflowViewModel::Confirmation>(view.value).confirmation;
    const auto& review = review_of(confirmation.confirmation);
    EXPECT_EQ(review.title, "Delete Task");
    EXPECT_EQ(review.message, "This task will be permanently deleted. You can’t undo this.");
    // The counts come straight from {0, 1, 12}. A zero is still listed and the nouns do not change
    // with the number, so one task reads "tasks: 1".
    EXPECT_EQ(review.impact_summary, "Affected items: occurrences: 0; tasks: 1; entries: 12.");
    EXPECT_EQ(review.role, ConfirmationCommandRole::Destructive);
    EXPECT_EQ(review.confirm.label, "Delete Task");
    EXPECT_EQ(review.confirm.action, CommandAction::DeleteTask);
    EXPECT_FALSE(review.confirm.icon);
    EXPECT_TRUE(review.confirm.enabled);
    EXPECT_EQ(review.cancel.label, "Cancel");
    EXPECT_EQ(review.cancel.action, CommandAction::Cancel);
    EXPECT_FALSE(review.failure_message);
    // The workflow has no replacement next action to ask for, so the review has no input and the
    // confirm command above is enabled from the start.
    EXPECT_TRUE(orvella::holds_alternative<ConfirmationInputViewModel::None>(review.input.value));
    using Delete = flows::action_delete::ActionDeleteWorkflowEvent;
    // The whole event is compared, not just its kind. A button that sent Cancel, or an event for
    // another workflow, would fail here even if its label and action were right.
    EXPECT_EQ(*review.confirm.event,
              removal_workflow_root_event(
                  {flows::ActiveWorkspaceWorkflowEvent::ActionDelete{Delete{Delete::Confirm{}}}}));
    EXPECT_EQ(*review.cancel.event,
              removal_workflow_root_event(
                  {flows::ActiveWorkspaceWorkflowEvent::ActionDelete{Delete{Delete::Cancel{}}}}));
    // The subject is what the person sees, so kind and owner are label texts and the target is a
    // name looked up through the reader.
    const auto& subject = orvella::get<ConfirmationSubjectViewModel::Action>(review.subject.value);
    EXPECT_EQ(subject.title, "Lunch");
    EXPECT_EQ(subject.target.name, "Grace Hopper");
    EXPECT_EQ(subject.kind_label, "Commitment");
    EXPECT_EQ(subject.owner_label, "Theirs");
    // The same action is also given as data: the id as text and the kind and owner as enum values,
    // which do not depend on the locale.
    EXPECT_EQ(confirmation.action.id, "9b2c5d1e-0000-4000-8000-000000000001");
    EXPECT_EQ(confirmation.action.kind, ActionKind::Commitment);
    EXPECT_EQ(confirmation.action.owner, Owner::Theirs);
    // The numbers from the summary sentence are passed on in the same order as well, so a reader
    // of the view need not parse the text.
    EXPECT_EQ(confirmation.impact,
              (task_summaries::actions::ActionDeleteImpactViewModel{0, 1, 12}));
    EXPECT_FALSE(confirmation.deletes_completed_history);
}

TEST(ActionRemovalView, DeletingTheHistoryNamesTheActionAndConfirmsWithDelete) {
    const Removal removal;
    auto workflow = delete_workflow();
    // This flag is the one difference from the plain deletion. It puts the action's name in the
    // title and shortens the confirm label from "Delete Task" to "Delete", while the role stays
    // Destructive.
    workflow.removes_completed_history = true;
    const auto view = removal.deleted(workflow);
    const auto& confirmation =
        *orvella::get<ActionDeleteWorkflowViewModel::Confirmation>(view.value).confirmation;
    const auto& review = review_of(confirmation.confirmation);
    // The title is quoted with curly quotation marks; straight ones would not compare equal.
    EXPECT_EQ(review.title, "Delete “Lunch” and its history?");
    EXPECT_EQ(review.confirm.label, "Delete");
    EXPECT_EQ(review.role, ConfirmationCommandRole::Destructive);
    EXPECT_TRUE(confirmation.deletes_completed_history);
}

TEST(ActionRemovalView, AReplacementNextStepKeepsConfirmDisabledAndAFailureInsideTheReview) {
    const Removal removal;
    auto workflow = delete_workflow();
    // A default-constructed next action means a replacement is asked for but nothing is chosen
    // yet. The review then gets a NextAction input, and confirming waits until that input is
    // answered.
    workflow.next_action.emplace();
    const auto asking = removal.deleted(workflow);
    const auto& review =
        review_of(orvella::get<ActionDeleteWorkflowViewModel::Confirmation>(asking.value)
                      .confirmation->confirmation);
    EXPECT_FALSE(review.confirm.enabled);
    // get_if yields null for another case, and the ASSERT ends the test there, before form is
    // dereferenced on the next line.
    const auto* form = orvella::get_if<ConfirmationInputViewModel::NextAction>(&review.input.value);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->form.sections.size(), 1U);

    // Deferring counts as an answer to the replacement question, so this call is what turns
    // confirm on in the second view.
    workflow.next_action->choose_defer();
    // With a next action in the workflow, this failure keeps the Confirmation case and adds a
    // message to the review, so the choice already made is not lost. The failures in the next
    // test, where no next action is present, turn the view into the Failure case instead.
    workflow.failure = ActionDeleteWorkflowFailure{
        ActionDeleteWorkflowFailure::Kind::ContactHasOtherNextAction, ""};
    const auto refused = removal.deleted(workflow);
    const auto& kept =
        review_of(orvella::get<ActionDeleteWorkflowViewModel::Confirmation>(refused.value)
                      .confirmation->confirmation);
    EXPECT_EQ(kept.failure_message, "This change is no longer available. Nothing was changed.");
    // Confirm stays enabled beside the failure message, so the person can try again from the same
    // review.
    EXPECT_TRUE(kept.confirm.enabled);
}

TEST(ActionRemovalView, AFailedDeletionIsANoticeWithItsReason) {
    using DeleteKind = ActionDeleteWorkflowFailure::Kind;
    using Reason = ActionDeleteUnavailableReasonViewModel;
    // Each row pairs a failure with the reason the notice must carry. CompletedHistory and
    // MissingAction have reason cases of their own. The two rule violations become
    // InvariantViolation with a fixed sentence, and Other passes its own text through unchanged,
    // as "the domain refused" shows.
    const std::vector<std::pair<ActionDeleteWorkflowFailure, Reason>> cases{
        {{DeleteKind::CompletedHistory, ""}, {Reason::CompletedHistory{}}},
        {{DeleteKind::MissingAction, ""}, {Reason::MissingAction{}}},
        // A reason the rules name is said as the intents say it.
        {{DeleteKind::DownstreamTaskCompleted, ""},
         {Reason::InvariantViolation{
             "This would remove a completed journal task. Review it in Orvella."}}},
        {{DeleteKind::ReferencedAsNextAction, ""},
         {Reason::InvariantViolation{
             "An entry uses this as its next action. Review it in Orvella."}}},
        {{DeleteKind::Other, "the domain refused"},
         {Reason::InvariantViolation{"the domain refused"}}},
    };
    const Removal removal;
    for (const auto& [failure, reason] : cases) {
        // A new workflow for every row, so the failure of one row cannot carry over into the next.
        auto workflow = delete_workflow();
        workflow.failure = failure;
        const auto view = removal.deleted(workflow);
        const auto& notice =
            *orvella::get<ActionDeleteWorkflowViewModel::Failure>(view.value).failure;
        // The reason is what varies between the rows. The title, message and dismiss command
        // checked below are the same for all of them.
        EXPECT_EQ(notice.reason, reason);
        EXPECT_EQ(notice.action_id, "9b2c5d1e-0000-4000-8000-000000000001");
        const auto& shown = notice_of(notice.confirmation);
        // The apostrophe is the curly one, as in the review message "You can’t undo this."
        EXPECT_EQ(shown.title, "Task wasn’t deleted");
        EXPECT_EQ(shown.message, "This change is no longer available. Nothing was changed.");
        EXPECT_EQ(shown.dismiss.label, "Done");
        // The label is "Done", but the action is Cancel: dismissing the notice closes the workflow
        // with the same action as the cancel button of a review.
        EXPECT_EQ(shown.dismiss.action, CommandAction::Cancel);
    }
}

TEST(ActionRemovalView, EndingIsAStandardReviewAlwaysConfirmable) {
    const Removal removal;
    const auto view = removal.ended(end_workflow());
    const auto& confirmation =
        *orvella::get<ActionEndWorkflowViewModel::Confirmation>(view.value).confirmation;
    const auto& review = review_of(confirmation.confirmation);
    EXPECT_EQ(review.title, "End recurring action?");
    EXPECT_EQ(review.message,
              "This removes the current open occurrence and all future occurrences. Your "
              "completed history is kept.");
    // Taken from {3, 1, 0}, in the same sentence pattern as a deletion, with the zero for entries
    // kept.
    EXPECT_EQ(review.impact_summary, "Affected items: occurrences: 3; tasks: 1; entries: 0.");
    // Ending keeps the completed history, as the message says, so the role is Standard where a
    // deletion has Destructive.
    EXPECT_EQ(review.role, ConfirmationCommandRole::Standard);
    EXPECT_EQ(review.confirm.label, "End");
    EXPECT_EQ(review.confirm.action, CommandAction::EndAction);
    // Nothing has to be answered before ending: there is no input in the review and confirm is
    // enabled at once.
    EXPECT_TRUE(review.confirm.enabled);
    EXPECT_TRUE(orvella::holds_alternative<ConfirmationInputViewModel::None>(review.input.value));
    EXPECT_EQ(confirmation.action.title, "Lunch");
}

TEST(ActionRemovalView, AFailedEndRepeatsTheReviewTitleWithItsReason) {
    using EndKind = ActionEndWorkflowFailure::Kind;
    using Reason = ActionEndUnavailableReasonViewModel;
    // The reasons of an ending are a separate type from those of a deletion, with cases such as
    // NotRecurring and AlreadyEnded. The rule violations share their wording with the deletion;
    // for instance, DownstreamTaskCompleted gives the same sentence in both tables.
    const std::vector<std::pair<ActionEndWorkflowFailure, Reason>> cases{
        {{EndKind::NotRecurring, ""}, {Reason::NotRecurring{}}},
        {{EndKind::NoCompletedHistory, ""}, {Reason::NoCompletedHistory{}}},
        {{EndKind::AlreadyEnded, ""}, {Reason::AlreadyEnded{}}},
        {{EndKind::MissingAction, ""}, {Reason::MissingAction{}}},
        {{EndKind::OnlyRequiredNextAction, ""},
         {Reason::InvariantViolation{"This is the contact’s only next action. Plan another next "
                                     "action before ending it."}}},
        // Every reason the rules name, not only the one above, in the intents' words.
        {{EndKind::DownstreamTaskCompleted, ""},
         {Reason::InvariantViolation{
             "This would remove a completed journal task. Review it in Orvella."}}},
        {{EndKind::OccurrenceStillReferenced, ""},
         {Reason::InvariantViolation{
             "An entry uses this as its next action. Review it in Orvella."}}},
        {{EndKind::Other, "the domain refused"},
         {Reason::InvariantViolation{"the domain refused"}}},
    };
    const Removal removal;
    for (const auto& [failure, reason] : cases) {
        auto workflow = end_workflow();
        workflow.failure = failure;
        const auto view = removal.ended(workflow);
        const auto& notice = *orvella::get<ActionEndWorkflowViewModel::Failure>(view.value).failure;
        EXPECT_EQ(notice.reason, reason);
        // The notice reuses the title of the review, whereas a failed deletion gets the title
        // "Task wasn’t deleted". What differs from row to row is the reason.
        EXPECT_EQ(notice_of(notice.confirmation).title, "End recurring action?");
    }
}

TEST(ActionRemovalView, TheOpenWorkflowBecomesItsOwnCase) {
    const Removal removal;
    using Open = flows::WorkspaceActivityWorkflow;
    using View = WorkspaceActivityWorkflowViewModel;
    // active_workflow_view_model picks the case by the workflow that is open. It receives the day
    // for either workflow, though only the deletion view uses it in this file.
    const auto deleting =
        active_workflow_view_model(Open{Open::ActionDelete{delete_workflow()}}, removal.reader,
                                   removal.avatars, kRemovalDay, Locale::English);
    const auto* deleted = orvella::get_if<View::ActionDelete>(&deleting.value);
    ASSERT_NE(deleted, nullptr);
    // The routed view must equal the one built directly, field for field. This holds only while
    // both get the same reader, avatars, day and locale.
    EXPECT_EQ(*deleted->workflow, removal.deleted(delete_workflow()));
    const auto ending_view =
        active_workflow_view_model(Open{Open::ActionEnd{end_workflow()}}, removal.reader,
                                   removal.avatars, kRemovalDay, Locale::English);
    const auto* ended = orvella::get_if<View::ActionEnd>(&ending_view.value);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(*ended->workflow, removal.ended(end_workflow()));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
