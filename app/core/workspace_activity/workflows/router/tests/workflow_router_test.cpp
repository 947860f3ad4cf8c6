// The router hands each workflow event to the open workflow of its kind and lifts the result;
// every other pairing, and an action target outside the workflow's recipients, is refused and
// leaves the workflow as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows {
namespace {

using documents::people::group::ContactGroup;
using testing::StoreKind;
using testing::StoreUnderTest;
using E = ActiveWorkspaceWorkflowEvent;
using W = WorkspaceActivityWorkflow;
using T = WorkspaceActivityWorkflowTransition;

const auto kRouterDay = testing::day("2026-03-02");

// Members initialise in the order written, so the store must stay above the contacts added to it.
// Grace and Ivy are guides and Henry is in the network group, with no partner added; the recipient
// test leans on that split.
struct RouterWorkspace {
    StoreUnderTest subject{StoreKind::Memory, testing::active_workspace(), kRouterDay};
    documents::id::ContactId grace = subject.add_contact("Grace", ContactGroup::Guide);
    documents::id::ContactId henry = subject.add_contact("Henry", ContactGroup::Network);
    documents::id::ContactId ivy = subject.add_contact("Ivy", ContactGroup::Guide);
    domain::workspace::WorkspaceReader reader() { return subject.store().reader(); }

    // Takes a fresh reader for each event and consumes the workflow, so a test that goes on must
    // pick the state back out of the outcome.
    WorkspaceActivityWorkflowOutcome route(W workflow, E event) {
        return update(std::move(workflow), std::move(event), reader(), kRouterDay);
    }
};

// Cancel is enough for the mismatch cases, since the router pairs event and workflow by case
// before a child sees what the event holds. The inner braces build the child's event, the outer
// ones the router's case around it.
E contact_cancel() {
    return E{E::Contact{{contact::ContactWorkflowEvent::Cancel{}}}};
}
E user_cancel() {
    return E{E::User{{user::UserWorkflowEvent::Cancel{}}}};
}
E edit_action_cancel() {
    return E{E::EditAction{{action_edit::EditActionWorkflowEvent::Cancel{}}}};
}
E completed_entry_cancel() {
    return E{
        E::EditCompletedEntry{{edit_completed_entry::EditCompletedEntryWorkflowEvent::Cancel{}}}};
}
E recording_cancel() {
    return E{E::RecordInteraction{{record_interaction::RecordInteractionWorkflowEvent::Cancel{}}}};
}
E action_delete_cancel() {
    return E{E::ActionDelete{{action_delete::ActionDeleteWorkflowEvent::Cancel{}}}};
}
E lifecycle_cancel() {
    return E{E::ContactLifecycle{{contact_lifecycle::ContactLifecycleWorkflowEvent::Cancel{}}}};
}
// The form event sits in the action workflow's Form event, which sits in the router's Action case;
// the router looks through all three layers to find the target it checks.
E select_target(const action::IndividualTarget& target) {
    return E{E::Action{
        {action::ActionWorkflowEvent::Form{{action::ActionFormEvent::SelectTarget{target}}}}}};
}

// The texts are compared exactly because the wording depends on the pairing: the same open action
// workflow is "an action workflow" to a recording event but "an add-action workflow" to an
// edit-action event.
TEST(WorkflowRouter, MismatchedEventsAreRefusedWithTheirOwnWording) {
    RouterWorkspace workspace;
    // The workflow is held as a function that opens it, so each case gets its own one, made
    // against the live store and then moved into the router.
    struct Case {
        std::function<W(RouterWorkspace&)> open;
        E event;
        std::string warning;
    };
    const auto user_workflow = [](RouterWorkspace& w) { return W::edit_user(w.reader()); };
    const auto add_action = [](RouterWorkspace&) {
        return W::add_action_for({action::IndividualTarget::User{}});
    };
    const auto recording = [](RouterWorkspace&) {
        return W::record_interaction(std::nullopt, kRouterDay);
    };
    const auto contact_delete = [](RouterWorkspace& w) {
        return W{
            W::ContactDelete{*contact_delete::ContactDeleteWorkflow::open(w.grace, w.reader())}};
    };
    const std::vector<Case> cases{
        {user_workflow, contact_cancel(),
         "contact workflow event arrived for a different workflow"},
        {add_action, user_cancel(), "user workflow event arrived for a different workflow"},
        {add_action, edit_action_cancel(), "edit-action event arrived for an add-action workflow"},
        {add_action, recording_cancel(),
         "interaction-recording event arrived for an action workflow"},
        {add_action, completed_entry_cancel(),
         "completed-entry event arrived for an add-action workflow"},
        {recording, edit_action_cancel(),
         "edit-action event arrived for an interaction-recording workflow"},
        {user_workflow, action_delete_cancel(), "action-delete event arrived for a user workflow"},
        {recording, action_delete_cancel(),
         "action-delete workflow event arrived for an interaction-recording workflow"},
        {contact_delete, lifecycle_cancel(),
         "contact-lifecycle workflow event arrived for a contact-delete workflow"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the warnings of earlier cases out of the comparison
        // below.
        log::testing::RecordCapture capture("info");
        auto opened = c.open(workspace);
        const auto open_case = opened.value.index();
        auto outcome = workspace.route(std::move(opened), c.event);
        // Comparing the whole list also catches a second warning. The ending ", ignoring event" is
        // not in the router's own message; it is added on the way to the log.
        EXPECT_EQ(capture.messages(log::Level::warn),
                  std::vector<std::string>{c.warning + ", ignoring event"});
        // Must hold before arm 0 is read, since a finished outcome sits in arm 1. The warning text
        // tells which case failed.
        ASSERT_TRUE(outcome.is_continuing()) << c.warning;
        const auto& kept = orvella::get<0>(outcome.arm);
        EXPECT_EQ(kept.state.value.index(), open_case);
        EXPECT_TRUE(kept.command.is_done());
    }
}

// Adding and editing share one event type, so the case of the returned state is the only thing
// that still tells them apart after an event.
TEST(WorkflowRouter, ContactEventsKeepTheCaseTheyCameFrom) {
    RouterWorkspace workspace;
    const auto typed = forms::forms::text::content::TextContent{
        "Ada", forms::forms::text::content::ContentSource::User};
    const auto name = E{E::Contact{{contact::ContactWorkflowEvent::EditFirstName{typed}}}};
    auto added = workspace.route(
        W{W::AddContact{contact::ContactWorkflow{contact::ContactWorkflow::Add{}}}}, name);
    auto edited = workspace.route(*W::edit_contact(workspace.grace, workspace.reader()), name);
    ASSERT_TRUE(added.is_continuing() && edited.is_continuing());
    EXPECT_TRUE(orvella::holds_alternative<W::AddContact>(orvella::get<0>(added.arm).state.value));
    EXPECT_TRUE(
        orvella::holds_alternative<W::EditContact>(orvella::get<0>(edited.arm).state.value));
    EXPECT_EQ(orvella::get<0>(edited.arm).command.size(), 1U);

    // Cancelling finishes the workflow as Closed, not as a Contact transition, because there is no
    // attempt to hand on.
    auto cancelled =
        workspace.route(*W::edit_contact(workspace.grace, workspace.reader()), contact_cancel());
    ASSERT_FALSE(cancelled.is_continuing());
    EXPECT_TRUE(
        orvella::holds_alternative<T::Closed>(orvella::get<1>(cancelled.arm).transition.value));
}

TEST(WorkflowRouter, AnActionTargetMustBeAmongTheWorkflowsRecipients) {
    RouterWorkspace workspace;
    const auto guide =
        recipients::RecipientContext{recipients::RecipientContext::Group{ContactGroup::Guide}};
    auto opened = W::add_action(guide, workspace.reader());
    ASSERT_TRUE(opened);

    // Spans both routes below, so a count that is still one after Ivy is chosen shows that her
    // selection added no warning.
    log::testing::RecordCapture capture("info");
    auto refused = workspace.route(
        std::move(*opened), select_target({action::IndividualTarget::Contact{workspace.henry}}));
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{
                  "action recipient is outside the workflow's recipients, ignoring event"});
    ASSERT_TRUE(refused.is_continuing());
    auto kept = std::move(orvella::get<0>(refused.arm).state);
    // Grace became the target when the form opened, without a selection; the refused choice of
    // Henry must not have replaced her.
    EXPECT_EQ(orvella::get<W::Action>(kept.value).workflow.form.target,
              (action::IndividualTarget{action::IndividualTarget::Contact{workspace.grace}}));

    auto accepted = workspace.route(
        std::move(kept), select_target({action::IndividualTarget::Contact{workspace.ivy}}));
    ASSERT_TRUE(accepted.is_continuing());
    EXPECT_EQ(capture.messages(log::Level::warn).size(), 1U);
    EXPECT_EQ(
        orvella::get<W::Action>(orvella::get<0>(accepted.arm).state.value).workflow.form.target,
        (action::IndividualTarget{action::IndividualTarget::Contact{workspace.ivy}}));

    // With no partner to aim at, opening yields nothing instead of a form without a recipient. The
    // newly generated contact id yields nothing either, because the store does not hold it.
    const auto partner =
        recipients::RecipientContext{recipients::RecipientContext::Group{ContactGroup::Partner}};
    EXPECT_FALSE(W::add_action(partner, workspace.reader()));
    EXPECT_FALSE(W::edit_contact(documents::id::ContactId::generate(), workspace.reader()));
}

TEST(WorkflowRouter, AConfirmationCompletesWithTheAttemptOfItsKind) {
    RouterWorkspace workspace;
    auto opened = W{W::ContactDelete{
        *contact_delete::ContactDeleteWorkflow::open(workspace.grace, workspace.reader())}};
    auto confirmed = workspace.route(
        std::move(opened),
        E{E::ContactDelete{{contact_delete::ContactDeleteWorkflowEvent::Confirm{}}}});
    ASSERT_FALSE(confirmed.is_continuing());
    const auto& transition = orvella::get<1>(confirmed.arm).transition;
    // The attempt carries the child workflow along, so the contact to delete can still be read
    // from it after the router's workflow has ended.
    ASSERT_TRUE(orvella::holds_alternative<T::ContactDelete>(transition.value));
    EXPECT_EQ(orvella::get<T::ContactDelete>(transition.value).attempt.workflow.contact,
              workspace.grace);
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows
