// Confirming a contact's deactivation or activation: the preview at opening, the next step an
// activation needs, and the failures a refusal reopens the workflow with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"

namespace orvella::workspace_activity::workflows::contact_lifecycle {
namespace {

using documents::people::contact::ContactLifecycle;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using next_action_form::NextActionFormEvent;
using E = ContactLifecycleWorkflowEvent;

// The expected event date of 2026-03-09 is counted from this day, so changing one means changing
// the other.
const auto kLifecycleDay = testing::day("2026-03-02");

E next(NextActionFormEvent event) {
    return {E::EditNextAction{std::move(event)}};
}

// Runs the events; true when the last one completed the workflow as confirmed.
bool confirmed(ContactLifecycleWorkflow& workflow, std::vector<E> events) {
    // Stops at the first event that finishes the workflow, and later events in the list are then
    // not sent.
    for (auto& event : events) {
        auto outcome = update(std::move(workflow), std::move(event), kLifecycleDay);
        if (!outcome.is_continuing()) {
            const auto& transition = orvella::get<1>(outcome.arm).transition;
            const auto* done =
                orvella::get_if<ContactLifecycleWorkflowTransition::Confirmed>(&transition.value);
            // The workflow was moved into update(). On confirmation the attempt holds it, and it
            // is copied back so that the caller can go on to inspect or reuse it.
            if (done != nullptr) {
                workflow = done->attempt->workflow;
            }
            return done != nullptr;
        }
        // Still open, so the returned state replaces the moved-from one. After a false result for
        // an open workflow the caller can therefore send further events to it.
        workflow = std::move(orvella::get<0>(outcome.arm).state);
    }
    return false;
}

// A deactivation asks for nothing more than the confirmation itself. Its preview is worked out on
// opening, from what the store holds at that moment.
TEST(ContactLifecycleWorkflow, DeactivationConfirmsAtOnce) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kLifecycleDay);
    // The spaces around the name are deliberate: the workflow has to show "Grace".
    const auto grace = subject.add_contact("  Grace ");
    auto workflow = *ContactLifecycleWorkflow::open_deactivate(grace, subject.store().reader());
    EXPECT_EQ(workflow.contact.name, "Grace");
    EXPECT_EQ(workflow.contact.lifecycle, ContactLifecycle::Active);
    // The one task counted here comes with the contact that the fixture adds; the test creates no
    // other.
    EXPECT_EQ(workflow.impact,
              (ContactLifecycleImpact{ContactLifecycleImpact::Deactivate{{.tasks = 1}}}));
    // With no next step to fill in, the workflow can be confirmed without a single edit.
    EXPECT_FALSE(workflow.next_action);
    EXPECT_TRUE(workflow.can_confirm(kLifecycleDay));
    EXPECT_TRUE(confirmed(workflow, {E{E::Confirm{}}}));

    // A new id that was never stored. Opening itself fails with a domain error, so no workflow
    // exists that could be confirmed.
    const auto missing = documents::id::ContactId::generate();
    const auto refused =
        ContactLifecycleWorkflow::open_deactivate(missing, subject.store().reader());
    ASSERT_FALSE(refused);
    EXPECT_EQ(domain::error::to_string(refused.error()),
              "contact " + documents::id::to_string(missing) + " does not exist");
}

// The same workflow object is carried through three attempts, each building on the edits of the
// one before: no choice, an event without a name, then the name.
TEST(ContactLifecycleWorkflow, ActivationWaitsForANextStep) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kLifecycleDay);
    const auto grace = subject.add_contact("Grace");
    // Activation starts from an inactive contact, so Grace is deactivated in the store before the
    // workflow is opened.
    ASSERT_TRUE(subject.store().apply_operation(
        domain::people::contact::deactivate::DeactivateContactOperation{grace}));
    auto workflow = *ContactLifecycleWorkflow::open_activate(grace, subject.store().reader());
    EXPECT_EQ(workflow.contact.lifecycle, ContactLifecycle::Inactive);
    ASSERT_TRUE(workflow.next_action);

    // A refused confirmation leaves the workflow open, which is why it can be used again in the
    // next lines.
    EXPECT_FALSE(confirmed(workflow, {E{E::Confirm{}}}));
    EXPECT_FALSE(
        confirmed(workflow, {next({NextActionFormEvent::ChooseEvent{}}), E{E::Confirm{}}}));
    // Only the name is sent. That the next step is an event was chosen in the previous call and is
    // still held by the workflow.
    EXPECT_TRUE(confirmed(
        workflow,
        {next({NextActionFormEvent::EditEventName{TextContent{"Coffee", ContentSource::User}}}),
         E{E::Confirm{}}}));
    // Built from the workflow that confirmed() copied back after the confirmation.
    const ContactLifecycleAttempt attempt{workflow};
    const auto step = attempt.next_action(kLifecycleDay);
    ASSERT_TRUE(step);
    const auto& event = orvella::get<next_action_form::ResolvedNextAction::Event>(step->value);
    EXPECT_EQ(event.name.as_str(), "Coffee");
    // No date was entered: the event is placed one week after the given day, from 2026-03-02 to
    // 2026-03-09.
    EXPECT_EQ(event.date, testing::day("2026-03-09"));
}

// First the wording of each failure, then its life in the workflow: it is shown when the workflow
// is reopened and gone after the next edit.
TEST(ContactLifecycleWorkflow, RefusalsBecomeFailuresThatAnEditClears) {
    using F = ContactLifecycleWorkflowFailure;
    using Error = domain::error::Error;
    const auto contact = documents::id::ContactId::generate();
    const auto action = documents::id::ActionId::generate();
    const auto id = documents::id::to_string(action);
    // The first three errors become short failures of their own. The others keep a full sentence
    // with the id in it, so the expected text is assembled from the ids generated above.
    const std::vector<std::pair<Error, std::string>> cases{
        {Error{Error::ContactNotFound{contact}}, "missing contact"},
        {Error{Error::ContactAlreadyInactive{contact}}, "already inactive"},
        {Error{Error::ContactAlreadyActive{contact}}, "already active"},
        {Error{Error::ActionReferencedAsNextAction{action}},
         "action " + id +
             " cannot be deleted because another journal entry still references this action as "
             "its next action"},
        {Error{Error::ActionEndOccurrenceReferenced{action}},
         "action " + id +
             " cannot be ended because another journal entry still references an occurrence "
             "that would be removed"},
        {Error{Error::ActionDownstreamTaskCompleted{action}},
         "action " + id + " cannot change because a downstream journal task is already completed"},
        {Error{Error::ContactInactive{contact}},
         "contact " + documents::id::to_string(contact) + " is inactive"},
    };
    for (const auto& [error, shown] : cases) {
        EXPECT_EQ(to_string(F::from_domain_error(error)), shown);
    }

    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kLifecycleDay);
    const auto grace = subject.add_contact("Grace");
    ASSERT_TRUE(subject.store().apply_operation(
        domain::people::contact::deactivate::DeactivateContactOperation{grace}));
    auto opened = *ContactLifecycleWorkflow::open_activate(grace, subject.store().reader());
    // with_failure() consumes the opened workflow and returns one that carries the failure, the
    // way a refused commit brings it back.
    auto workflow = std::move(opened).with_failure(F{F::AlreadyActive{}});
    EXPECT_EQ(to_string(*workflow.failure), "already active");
    // False is expected because no Confirm is sent. The call is there for its edit, and the state
    // it leaves is checked next.
    EXPECT_FALSE(confirmed(workflow, {next({NextActionFormEvent::ChooseDefer{}})}));
    EXPECT_FALSE(workflow.failure);
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::contact_lifecycle
