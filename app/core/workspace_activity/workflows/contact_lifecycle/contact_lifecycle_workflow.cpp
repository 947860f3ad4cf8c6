/*
 * Opens, drives and closes the confirmation for switching a contact between active and inactive.
 * Both open functions go through one template, which looks up the contact, asks the reader for the
 * impact and builds the workflow or returns the domain's error. update then takes one event at a
 * time: form edits keep the workflow going, while a cancel or a permitted confirm completes it. A
 * confirm changes no contact here; it only moves the workflow into an attempt. For a refusal,
 * from_domain_error turns the error into a failure and with_failure puts it on the workflow.
 */
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"

#include <utility>

#include "app/core/workspace_activity/trimmed_text.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::contact_lifecycle {

namespace {

using Continuing = ContactLifecycleOutcome::Continuing;
using Completing = ContactLifecycleOutcome::Completing;

// Shared by both directions. The caller names the preview type and the impact alternative, and the
// member pointer selects the matching reader query. The next_action argument decides whether the
// confirmation asks for a next step.
template <class Preview, class Case>
Result<ContactLifecycleWorkflow, domain::error::Error> opened(
    const documents::id::ContactId& id, const domain::workspace::WorkspaceReader& reader,
    Result<Preview, domain::error::Error> (domain::workspace::WorkspaceReader::*impact)(
        const documents::id::ContactId&) const,
    std::optional<next_action_form::NextActionForm> next_action) {
    // The lookup comes before the impact query, so an unknown id ends as ContactNotFound and the
    // pointer is never null where it is dereferenced below.
    const auto* contact = reader.contact(id);
    if (contact == nullptr) {
        return Unexpected(domain::error::Error(domain::error::Error::ContactNotFound{id}));
    }
    auto preview = (reader.*impact)(id);
    if (!preview) {
        return Unexpected(std::move(preview).error());
    }
    // The preview and contact details are held in the workflow from here on; update doesn't query
    // the reader again. The last member is the failure, which starts out empty.
    return ContactLifecycleWorkflow{{Case{*preview}},
                                    ContactLifecycleContact::from_stored(id, *contact),
                                    std::move(next_action),
                                    std::nullopt};
}

}  // namespace

ContactLifecycleContact ContactLifecycleContact::from_stored(
    const documents::id::ContactId& id,
    const documents::people::contact::ContactDocument& contact) {
    // Each name is trimmed before joining so that one space separates them: " Ada " and " Byron"
    // give "Ada Byron". The second trim below handles an empty name: "Ada" and "" join as "Ada "
    // and end as "Ada", and two empty names give an empty string.
    const auto joined = std::string(trimmed_text(contact.first_name)) + " " +
                        std::string(trimmed_text(contact.last_name));
    return {std::string(trimmed_text(joined)), id, contact.group, contact.lifecycle};
}

// Six domain errors get a failure of their own. The three about actions carry the action's id
// across so that the message can name it.
ContactLifecycleWorkflowFailure ContactLifecycleWorkflowFailure::from_domain_error(
    domain::error::Error error) {
    using E = domain::error::Error;
    using F = ContactLifecycleWorkflowFailure;
    const auto& held = error.value;
    if (orvella::holds_alternative<E::ContactNotFound>(held)) {
        return {F::MissingContact{}};
    }
    if (orvella::holds_alternative<E::ContactAlreadyInactive>(held)) {
        return {F::AlreadyInactive{}};
    }
    if (orvella::holds_alternative<E::ContactAlreadyActive>(held)) {
        return {F::AlreadyActive{}};
    }
    if (const auto* referenced = orvella::get_if<E::ActionReferencedAsNextAction>(&held)) {
        return {F::ActionDeletionRefused{referenced->id}};
    }
    if (const auto* ending = orvella::get_if<E::ActionEndOccurrenceReferenced>(&held)) {
        return {F::ActionEndingRefused{ending->id}};
    }
    if (const auto* completed = orvella::get_if<E::ActionDownstreamTaskCompleted>(&held)) {
        return {F::ActionChangeRefused{completed->id}};
    }
    // Any other domain error lands here and keeps only its text, so a new error kind needs its own
    // branch above to be told apart.
    return {F::InvariantViolation{domain::error::to_string(error)}};
}

std::string to_string(const ContactLifecycleWorkflowFailure& failure) {
    using F = ContactLifecycleWorkflowFailure;
    using documents::id::to_string;
    // The visitor's lambdas must agree on one return type, so the plain literals are wrapped in
    // std::string to match the concatenated messages.
    return orvella::visit(
        orvella::Overloaded{
            [](const F::AlreadyInactive&) { return std::string("already inactive"); },
            [](const F::AlreadyActive&) { return std::string("already active"); },
            [](const F::MissingContact&) { return std::string("missing contact"); },
            [](const F::ActionDeletionRefused& f) {
                return "action " + to_string(f.action) +
                       " cannot be deleted because another journal entry still references this "
                       "action as its next action";
            },
            [](const F::ActionEndingRefused& f) {
                return "action " + to_string(f.action) +
                       " cannot be ended because another journal entry still references an "
                       "occurrence that would be removed";
            },
            [](const F::ActionChangeRefused& f) {
                return "action " + to_string(f.action) +
                       " cannot change because a downstream journal task is already completed";
            },
            [](const F::InvariantViolation& f) { return f.message; }},
        failure.value);
}

std::string to_string(const ContactLifecycleWorkflowEvent& event) {
    using E = ContactLifecycleWorkflowEvent;
    return orvella::visit(
        orvella::Overloaded{[](const E::EditNextAction& e) {
                                return "edit next action " + next_action_form::to_string(e.event);
                            },
                            [](const E::Confirm&) { return std::string("confirm"); },
                            [](const E::Cancel&) { return std::string("cancel"); }},
        event.value);
}

// Passes no form, so can_confirm holds as soon as the workflow is open.
Result<ContactLifecycleWorkflow, domain::error::Error> ContactLifecycleWorkflow::open_deactivate(
    const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader) {
    return opened<domain::people::contact::ContactDeactivateImpact,
                  ContactLifecycleImpact::Deactivate>(
        contact, reader, &domain::workspace::WorkspaceReader::contact_deactivate_impact,
        std::nullopt);
}

// Starts with a fresh form, so confirming depends on that form being valid for the day.
Result<ContactLifecycleWorkflow, domain::error::Error> ContactLifecycleWorkflow::open_activate(
    const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader) {
    return opened<domain::people::contact::ContactActivateImpact, ContactLifecycleImpact::Activate>(
        contact, reader, &domain::workspace::WorkspaceReader::contact_activate_impact,
        next_action_form::NextActionForm{});
}

// A held failure doesn't count here, so a refused confirmation can be sent again without an edit
// first.
bool ContactLifecycleWorkflow::can_confirm(temporal::date::Date today) const {
    return !next_action || next_action->is_valid(today);
}

// Consumes the workflow and returns it with its impact, contact and form input intact, so the user
// doesn't start over after a refusal.
ContactLifecycleWorkflow ContactLifecycleWorkflow::with_failure(
    ContactLifecycleWorkflowFailure refused) && {
    failure = std::move(refused);
    return std::move(*this);
}

// Resolves the form again for the day given here, which need not be the day on which the confirm
// was accepted.
std::optional<next_action_form::ResolvedNextAction> ContactLifecycleAttempt::next_action(
    temporal::date::Date today) const {
    if (!workflow.next_action) {
        return std::nullopt;
    }
    return workflow.next_action->resolve(today);
}

ContactLifecycleOutcome update(ContactLifecycleWorkflow workflow,
                               ContactLifecycleWorkflowEvent event, temporal::date::Date today) {
    using E = ContactLifecycleWorkflowEvent;
    // Without a form the edit is dropped and a shown failure stays, but the workflow is still
    // rendered.
    if (auto* edit = orvella::get_if<E::EditNextAction>(&event.value)) {
        if (workflow.next_action) {
            workflow.next_action->update(std::move(edit->event), today);
            // An edit clears a refusal shown since the last confirm.
            workflow.failure.reset();
        }
        return Continuing::rendering(std::move(workflow));
    }
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return Completing::rendering(
            ContactLifecycleWorkflowTransition{ContactLifecycleWorkflowTransition::Cancelled{}});
    }
    // Only Confirm is left at this point. update checks the form itself rather than relying on the
    // window to hold back the event, and an invalid form leaves the workflow open and unchanged.
    if (!workflow.can_confirm(today)) {
        return Continuing::rendering(std::move(workflow));
    }
    // The whole workflow moves into the attempt, form included, so next_action can still resolve
    // it later. The unique_ptr gives the attempt a single owner.
    return Completing::rendering(ContactLifecycleWorkflowTransition{
        ContactLifecycleWorkflowTransition::Confirmed{std::make_unique<ContactLifecycleAttempt>(
            ContactLifecycleAttempt{std::move(workflow)})}});
}

}  // namespace orvella::workspace_activity::workflows::contact_lifecycle
