// The confirmation that makes a contact inactive or active again as the shell draws it: the review
// with the contact, its lifecycle and what the change does, the next step an activation asks for,
// and the notice with its reason once the core refuses a deactivation.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {
namespace {

namespace flows = ::orvella::workspace_activity::workflows;
using components::command::CommandAction;
using components::confirmation::ConfirmationCommandRole;
using components::confirmation::ConfirmationInputViewModel;
using components::confirmation::ConfirmationReviewViewModel;
using components::confirmation::ConfirmationSubjectViewModel;
using components::confirmation::ConfirmationViewModel;
using documents::people::contact::ContactLifecycle;
using flows::contact_lifecycle::ContactLifecycleWorkflow;
using flows::contact_lifecycle::ContactLifecycleWorkflowEvent;
using flows::contact_lifecycle::ContactLifecycleWorkflowFailure;
using localization::Locale;
using LifecycleFailure = ContactLifecycleWorkflowFailure;
using LifecycleUnavailable = ContactLifecycleUnavailableReasonViewModel;

// The day is fixed so that no expected text or choice depends on the clock. It is unwrapped with
// value() during static initialization, so a malformed date would show up before the body of a
// test runs.
const auto kLifecycleDay = temporal::date::Date::from_ymd(2026, 3, 2).value();
const auto kLifecycleContact =
    documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();
// The id again as plain text, because the view models carry it as a string. It must stay equal to
// the text parsed for kLifecycleContact, or the id checks in the review and in the notice fail.
const std::string kLifecycleContactId = "22222222-0000-4000-8000-222222222222";

// Builds a workspace with exactly one contact, in the Guide group. The argument decides only that
// contact's lifecycle, so an active and an inactive fixture differ in nothing else.
documents::workspace::WorkspaceDocument lifecycle_document(ContactLifecycle lifecycle) {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    // The group was created with the name "Guide" and is renamed here. The later check for
    // "Mentors" therefore passes only if the view takes the name from the document and not from a
    // fixed label.
    document.guide_name = "Mentors";
    documents::people::contact::ContactDocument grace;
    grace.first_name = "Grace";
    grace.last_name = "Hopper";
    grace.group = documents::people::group::ContactGroup::Guide;
    grace.lifecycle = lifecycle;
    document.contacts.emplace(kLifecycleContact, grace);
    return document;
}

// Holds the document, its reader and the ways to open and draw a workflow. The document must stay
// declared before the reader: members are initialized in declaration order, and the reader is
// built from the document.
struct LifecycleFixture {
    explicit LifecycleFixture(ContactLifecycle lifecycle)
        : document(lifecycle_document(lifecycle)) {}

    documents::workspace::WorkspaceDocument document;
    domain::workspace::WorkspaceReader reader{document};

    // Opens a new workflow on each call, so a test can overwrite its impact or failure without
    // touching another one. value() assumes that opening succeeds, and the tests call this only on
    // a fixture whose contact is active.
    ContactLifecycleWorkflow deactivation() const {
        return ContactLifecycleWorkflow::open_deactivate(kLifecycleContact, reader).value();
    }
    // The counterpart for a contact that starts inactive. The workflow it returns also carries the
    // next action that the user has to choose.
    ContactLifecycleWorkflow activation() const {
        return ContactLifecycleWorkflow::open_activate(kLifecycleContact, reader).value();
    }
    // Draws the workflow as it stands at the moment of the call, so a test that changes the
    // workflow must call this again to see the effect. The locale is fixed to English because the
    // tests compare whole sentences.
    ContactLifecycleWorkflowViewModel shown(const ContactLifecycleWorkflow& workflow) const {
        return contact_lifecycle_workflow_view_model(workflow, reader, kLifecycleDay,
                                                     Locale::English);
    }
};

// Wraps a lifecycle event in the layers it crosses on its way to the root: the workflow's own
// case, the active workspace event, then the root event. Comparing a command with this result
// checks the whole route, so the right event in the wrong wrapper still fails.
model::Event lifecycle_root_event(ContactLifecycleWorkflowEvent event) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{flows::ActiveWorkspaceWorkflowEvent{
            flows::ActiveWorkspaceWorkflowEvent::ContactLifecycle{std::move(event)}}}});
}

// Expects the view to hold the confirmation and not the failure notice. The result is a reference
// reached through the view, so callers keep the view in a named variable while they use it.
const ContactLifecycleConfirmationViewModel& lifecycle_confirmation_of(
    const ContactLifecycleWorkflowViewModel& view) {
    return *orvella::get<ContactLifecycleWorkflowViewModel::Confirmation>(view.value).confirmation;
}

// Goes one level deeper and expects the confirmation to be a review. A refused deactivation is
// drawn as Unavailable instead, so its test unwraps the notice itself.
const ConfirmationReviewViewModel& lifecycle_review_of(
    const ContactLifecycleWorkflowViewModel& view) {
    return *orvella::get<ConfirmationViewModel::Review>(
                lifecycle_confirmation_of(view).confirmation.value)
                .review;
}

TEST(ContactLifecycleView, DeactivatingReviewsTheContactAndTheSixCountsAsDigits) {
    const LifecycleFixture lifecycle(ContactLifecycle::Active);
    auto workflow = lifecycle.deactivation();
    // The counts are replaced by known ones to pin their order in the summary: 1 action to delete,
    // 0 to end, 12 occurrences, 3 tasks, 4 entries and 1000 completed entries kept. The 0 must
    // still be written out, and 1000 must appear without a thousands separator.
    workflow.impact = {
        flows::contact_lifecycle::ContactLifecycleImpact::Deactivate{{1, 0, 12, 3, 4, 1000}}};
    const auto view = lifecycle.shown(workflow);
    const auto& confirmation = lifecycle_confirmation_of(view);
    // The change names the state the contact is going to, while the contact's lifecycle below
    // still names the state it is in. The two are opposite until the change is confirmed.
    EXPECT_EQ(confirmation.change, ContactLifecycleChange::MakeInactive);
    EXPECT_EQ(confirmation.contact.id, kLifecycleContactId);
    EXPECT_EQ(confirmation.contact.name, "Grace Hopper");
    EXPECT_EQ(confirmation.contact.group.name, "Mentors");
    EXPECT_EQ(confirmation.contact.lifecycle, ContactLifecycleViewModel::Active);
    EXPECT_EQ(confirmation.contact.lifecycle_label, "Active");
    EXPECT_EQ(confirmation.impact,
              (ContactLifecycleImpactViewModel{
                  ContactLifecycleImpactViewModel::Deactivate{{1, 0, 12, 3, 4, 1000}}}));
    const auto& review = lifecycle_review_of(view);
    EXPECT_EQ(review.title, "Make contact inactive?");
    EXPECT_EQ(review.message,
              "All open tasks and draft journals are deleted, recurring work is stopped, and "
              "completed history is preserved.");
    EXPECT_EQ(review.impact_summary,
              "Actions to delete: 1; actions to end: 0. To remove: occurrences: 12; tasks: 3; "
              "entries: 4. Completed entries to keep: 1000.");
    EXPECT_EQ(review.role, ConfirmationCommandRole::Destructive);
    EXPECT_EQ(review.subject,
              (ConfirmationSubjectViewModel{ConfirmationSubjectViewModel::Contact{
                  "Grace Hopper", confirmation.contact.group, std::string("Active")}}));
    // Making a contact inactive asks for no further input, which is why the confirm command is
    // enabled from the start.
    EXPECT_TRUE(orvella::holds_alternative<ConfirmationInputViewModel::None>(review.input.value));
    EXPECT_FALSE(review.failure_message);
    EXPECT_EQ(review.confirm.label, "Make inactive");
    EXPECT_EQ(review.confirm.action, CommandAction::DeactivateContact);
    EXPECT_TRUE(review.confirm.enabled);
    EXPECT_EQ(*review.confirm.event,
              lifecycle_root_event({ContactLifecycleWorkflowEvent::Confirm{}}));
    EXPECT_EQ(review.cancel.label, "Cancel");
    EXPECT_EQ(*review.cancel.event,
              lifecycle_root_event({ContactLifecycleWorkflowEvent::Cancel{}}));
}

TEST(ContactLifecycleView, ActivatingAsksForTheNextStepAndKeepsARefusalInsideTheReview) {
    const LifecycleFixture lifecycle(ContactLifecycle::Inactive);
    auto workflow = lifecycle.activation();
    const auto asking = lifecycle.shown(workflow);
    const auto& confirmation = lifecycle_confirmation_of(asking);
    EXPECT_EQ(confirmation.change, ContactLifecycleChange::MakeActive);
    EXPECT_EQ(confirmation.contact.lifecycle, ContactLifecycleViewModel::Inactive);
    EXPECT_EQ(confirmation.contact.lifecycle_label, "Inactive");
    const auto& review = lifecycle_review_of(asking);
    EXPECT_EQ(review.title, "Make contact active?");
    EXPECT_EQ(review.message,
              "Choose the next action for this contact. Saving makes the contact active and "
              "creates that action. Canceling keeps the contact inactive.");
    EXPECT_EQ(review.impact_summary, "Tasks to create: 1.");
    EXPECT_EQ(review.role, ConfirmationCommandRole::Standard);
    EXPECT_EQ(review.confirm.label, "Make active");
    EXPECT_EQ(review.confirm.action, CommandAction::ActivateContact);
    // Nothing has been chosen yet, so the contact cannot be made active. The same command is
    // checked again once a choice exists.
    EXPECT_FALSE(review.confirm.enabled);
    const auto* form = orvella::get_if<ConfirmationInputViewModel::NextAction>(&review.input.value);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->form.sections.size(), 1U);

    // Deferring completes the choice without a date being set here, which is enough to enable the
    // confirm command. The failure is set separately, and both changes show only in the view drawn
    // afterwards.
    workflow.next_action->choose_defer();
    workflow.failure = LifecycleFailure{LifecycleFailure::InvariantViolation{"the store refused"}};
    const auto refused = lifecycle.shown(workflow);
    // Unlike a refused deactivation, the failure leaves the review in place with a message in it.
    // The core's own words, "the store refused", are not what the user reads there.
    const auto& kept = lifecycle_review_of(refused);
    EXPECT_EQ(kept.failure_message, "This change is no longer available. Nothing was changed.");
    EXPECT_TRUE(kept.confirm.enabled);
}

TEST(ContactLifecycleView, ARefusedDeactivationIsANoticeWithItsReason) {
    const auto action =
        documents::id::ActionId::from_str("9b2c5d1e-0000-4000-8000-000000000001").value();
    // Each pair is a failure from the core and the reason the view must give for it. Four keep
    // their kind. A refused action ending becomes an InvariantViolation whose sentence contains
    // the action's id, so that text must match the id parsed above.
    const std::vector<std::pair<LifecycleFailure, LifecycleUnavailable>> cases{
        {{LifecycleFailure::AlreadyInactive{}}, {LifecycleUnavailable::AlreadyInactive{}}},
        {{LifecycleFailure::AlreadyActive{}}, {LifecycleUnavailable::AlreadyActive{}}},
        {{LifecycleFailure::MissingContact{}}, {LifecycleUnavailable::MissingContact{}}},
        {{LifecycleFailure::ActionEndingRefused{action}},
         {LifecycleUnavailable::InvariantViolation{
             "action 9b2c5d1e-0000-4000-8000-000000000001 cannot be ended because another "
             "journal entry still references an occurrence that would be removed"}}},
        {{LifecycleFailure::InvariantViolation{"the store refused"}},
         {LifecycleUnavailable::InvariantViolation{"the store refused"}}},
    };
    const LifecycleFixture lifecycle(ContactLifecycle::Active);
    for (const auto& [failure, reason] : cases) {
        // A new workflow for each case keeps one failure from carrying over into the next.
        auto workflow = lifecycle.deactivation();
        workflow.failure = failure;
        const auto view = lifecycle.shown(workflow);
        const auto& notice =
            *orvella::get<ContactLifecycleWorkflowViewModel::Failure>(view.value).failure;
        EXPECT_EQ(notice.reason, reason);
        EXPECT_EQ(notice.contact_id, kLifecycleContactId);
        EXPECT_EQ(notice.change, ContactLifecycleChange::MakeInactive);
        // The notice offers only a dismiss command. Its title and message are the same for all
        // five failures, so the difference between them lives in the reason alone.
        const auto& shown =
            *orvella::get<ConfirmationViewModel::Unavailable>(notice.confirmation.value)
                 .unavailable;
        EXPECT_EQ(shown.title, "Make contact inactive?");
        EXPECT_EQ(shown.message, "This change is no longer available. Nothing was changed.");
        EXPECT_EQ(shown.dismiss.label, "Done");
        // Dismissing sends the same Cancel event as the cancel command of the review, so both are
        // handled by the workflow in one way.
        EXPECT_EQ(*shown.dismiss.event,
                  lifecycle_root_event({ContactLifecycleWorkflowEvent::Cancel{}}));
    }
}

TEST(ContactLifecycleView, TheOpenWorkflowBecomesItsOwnCase) {
    const LifecycleFixture lifecycle(ContactLifecycle::Active);
    using Open = flows::WorkspaceActivityWorkflow;
    using WorkflowView = WorkspaceActivityWorkflowViewModel;
    const avatar::WorkspaceAvatarStatuses avatars;
    const auto view =
        active_workflow_view_model(Open{Open::ContactLifecycle{lifecycle.deactivation()}},
                                   lifecycle.reader, avatars, kLifecycleDay, Locale::English);
    const auto* shown = orvella::get_if<WorkflowView::ContactLifecycle>(&view.value);
    ASSERT_NE(shown, nullptr);
    // The router must pass the same reader, day and locale on to the lifecycle view. The two sides
    // come from two separately opened workflows, so this also needs equal openings to give equal
    // views.
    EXPECT_EQ(*shown->workflow, lifecycle.shown(lifecycle.deactivation()));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
