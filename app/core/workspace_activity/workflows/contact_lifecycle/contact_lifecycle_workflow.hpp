// The confirmation step of activating or deactivating a contact: it shows the change's impact,
// computed from the workspace when it opens, and for an activation asks for the contact's next
// step. Confirming hands an attempt to the commit pipeline, which reopens the workflow with a
// failure when the domain refuses.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_event.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"

namespace orvella::workspace_activity::workflows::contact_lifecycle {

struct ContactLifecycleContact {
    std::string name;
    documents::id::ContactId id;
    documents::people::group::ContactGroup group;
    documents::people::contact::ContactLifecycle lifecycle;

    // The trimmed first and last names joined by one space.
    static ContactLifecycleContact from_stored(
        const documents::id::ContactId& id,
        const documents::people::contact::ContactDocument& contact);
    friend bool operator==(const ContactLifecycleContact&,
                           const ContactLifecycleContact&) = default;
};

struct ContactLifecycleImpact {
    struct Deactivate {
        domain::people::contact::ContactDeactivateImpact preview;
        friend bool operator==(const Deactivate&, const Deactivate&) = default;
    };
    struct Activate {
        domain::people::contact::ContactActivateImpact preview;
        friend bool operator==(const Activate&, const Activate&) = default;
    };
    Variant<Deactivate, Activate> value;
    friend bool operator==(const ContactLifecycleImpact&, const ContactLifecycleImpact&) = default;
};

struct ContactLifecycleWorkflowFailure {
    struct AlreadyInactive {
        friend bool operator==(const AlreadyInactive&, const AlreadyInactive&) = default;
    };
    struct AlreadyActive {
        friend bool operator==(const AlreadyActive&, const AlreadyActive&) = default;
    };
    struct MissingContact {
        friend bool operator==(const MissingContact&, const MissingContact&) = default;
    };
    struct ActionDeletionRefused {
        documents::id::ActionId action;
        friend bool operator==(const ActionDeletionRefused&,
                               const ActionDeletionRefused&) = default;
    };
    struct ActionEndingRefused {
        documents::id::ActionId action;
        friend bool operator==(const ActionEndingRefused&, const ActionEndingRefused&) = default;
    };
    struct ActionChangeRefused {
        documents::id::ActionId action;
        friend bool operator==(const ActionChangeRefused&, const ActionChangeRefused&) = default;
    };
    struct InvariantViolation {
        std::string message;
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    Variant<AlreadyInactive, AlreadyActive, MissingContact, ActionDeletionRefused,
            ActionEndingRefused, ActionChangeRefused, InvariantViolation>
        value;

    static ContactLifecycleWorkflowFailure from_domain_error(domain::error::Error error);

    friend bool operator==(const ContactLifecycleWorkflowFailure&,
                           const ContactLifecycleWorkflowFailure&) = default;
};

// "already inactive", "missing contact", "action … cannot be deleted because …", or the text.
std::string to_string(const ContactLifecycleWorkflowFailure& failure);

// "edit next action …", "confirm", "cancel".
std::string to_string(const ContactLifecycleWorkflowEvent& event);

struct ContactLifecycleWorkflow {
    ContactLifecycleImpact impact;
    ContactLifecycleContact contact;
    // Only an activation asks for a next step.
    std::optional<next_action_form::NextActionForm> next_action;
    std::optional<ContactLifecycleWorkflowFailure> failure;

    static Result<ContactLifecycleWorkflow, domain::error::Error> open_deactivate(
        const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader);
    static Result<ContactLifecycleWorkflow, domain::error::Error> open_activate(
        const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader);

    bool can_confirm(temporal::date::Date today) const;
    ContactLifecycleWorkflow with_failure(ContactLifecycleWorkflowFailure refused) &&;
};

// The workflow as confirmed.
struct ContactLifecycleAttempt {
    ContactLifecycleWorkflow workflow;

    // The activation's next step; none for a deactivation or an unfinished form.
    std::optional<next_action_form::ResolvedNextAction> next_action(
        temporal::date::Date today) const;
};

struct ContactLifecycleWorkflowTransition {
    struct Cancelled {};
    struct Confirmed {
        std::unique_ptr<ContactLifecycleAttempt> attempt;
    };
    Variant<Cancelled, Confirmed> value;
};

using ContactLifecycleOutcome = state_machine::outcome::dual::Outcome<
    ContactLifecycleWorkflow, ContactLifecycleWorkflowTransition, ContactLifecycleWorkflowEvent>;

// Every outcome carries one render request.
ContactLifecycleOutcome update(ContactLifecycleWorkflow workflow,
                               ContactLifecycleWorkflowEvent event, temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows::contact_lifecycle
