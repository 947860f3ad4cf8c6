// The confirmations in front of the three destructive changes: ending a recurring action,
// deleting an action (with a replacement next step where the contact needs one) and deleting a
// contact. Each computes its impact when it opens; a refusal at commit time comes back as a
// failure shown in the reopened workflow.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"

namespace orvella::workspace_activity::workflows {

// What an action's end or deletion removes.
using RemovalImpact = domain::work::action::ActionRemovalImpact;

// The action as the confirmation shows it, read when the workflow opens.
struct ActionSummary {
    // Trimmed when read, so a name made of blanks arrives here empty.
    std::string name;
    // Identifies the action to remove; the other fields are a copy and do not follow later changes
    // to it.
    documents::id::ActionId action;
    documents::people::individual::IndividualId individual;
    documents::work::action_kind::ActionKind kind;
    documents::work::action_kind::Owner owner;
};

}  // namespace orvella::workspace_activity::workflows

namespace orvella::workspace_activity::workflows::action_end {

// Why ending the action was refused, in a form the confirmation can show. A default-constructed
// failure is Other with an empty message, which to_string renders as empty text.
struct ActionEndWorkflowFailure {
    // Each kind but Other matches one domain error. A new kind needs a case in from_domain_error,
    // or it is not produced, and wording in to_string.
    enum class Kind {
        NotRecurring,
        NoCompletedHistory,
        AlreadyEnded,
        MissingAction,
        DownstreamTaskCompleted,
        OccurrenceStillReferenced,
        OnlyRequiredNextAction,
        Other,
    };
    Kind kind = Kind::Other;
    // The domain's own message, for Other.
    std::string message;

    static ActionEndWorkflowFailure from_domain_error(domain::error::Error error);
    friend bool operator==(const ActionEndWorkflowFailure&,
                           const ActionEndWorkflowFailure&) = default;
};

std::string to_string(const ActionEndWorkflowFailure& failure);

// A plain value that is passed into update and moved on into the attempt when confirmed; it keeps
// no reference to the reader it was opened with.
struct ActionEndWorkflow {
    ActionSummary action;
    // Empty on opening and set by with_failure. Confirming again does not clear it, so an attempt
    // can still carry the previous refusal.
    std::optional<ActionEndWorkflowFailure> failure;
    // Computed once by open. It can be out of date by the time of the commit, as neither update
    // nor with_failure refreshes it.
    RemovalImpact impact;

    static Result<ActionEndWorkflow, domain::error::Error> open(
        const documents::id::ActionId& action, const domain::workspace::WorkspaceReader& reader);
    // Callable only on an rvalue, so a named workflow has to be passed through std::move and
    // should not be used afterwards.
    ActionEndWorkflow with_failure(ActionEndWorkflowFailure refused) &&;
};

// The whole confirmed workflow.
struct ActionEndAttempt {
    ActionEndWorkflow workflow;
};
using ActionEndWorkflowTransition = ConfirmationTransition<ActionEndAttempt>;
using ActionEndOutcome =
    state_machine::outcome::dual::Outcome<ActionEndWorkflow, ActionEndWorkflowTransition,
                                          ActionEndWorkflowEvent>;

// Returns a completing outcome for both events; a refused end is shown again through with_failure,
// not through this function.
ActionEndOutcome update(ActionEndWorkflow workflow, ActionEndWorkflowEvent event);

}  // namespace orvella::workspace_activity::workflows::action_end

namespace orvella::workspace_activity::workflows::action_delete {

// Why deleting the action was refused. Its kinds are separate from those for ending an action
// because the two changes are refused for partly different reasons.
struct ActionDeleteWorkflowFailure {
    enum class Kind {
        CompletedHistory,
        MissingAction,
        ReferencedAsNextAction,
        DownstreamTaskCompleted,
        ReplacementRequiresContactAction,
        ContactHasOtherNextAction,
        Other,
    };
    Kind kind = Kind::Other;
    // Filled for Other and left empty for the kinds that have fixed wording.
    std::string message;

    static ActionDeleteWorkflowFailure from_domain_error(domain::error::Error error);
    friend bool operator==(const ActionDeleteWorkflowFailure&,
                           const ActionDeleteWorkflowFailure&) = default;
};

std::string to_string(const ActionDeleteWorkflowFailure& failure);

// Unlike the other two confirmations, this one can stay open across several events while the
// replacement next action is filled in.
struct ActionDeleteWorkflow {
    ActionSummary action;
    // Present exactly when the contact needs a replacement next step.
    std::optional<next_action_form::NextActionForm> next_action;
    // Set by with_failure and cleared by the next edit of the replacement form; without such a
    // form it stays.
    std::optional<ActionDeleteWorkflowFailure> failure;
    // Covers the completed history as well when removes_completed_history is set, because it then
    // comes from the second request.
    RemovalImpact impact;
    // The plain deletion was refused for completed history; the deletion with it was accepted.
    bool removes_completed_history = false;

    static Result<ActionDeleteWorkflow, domain::error::Error> open(
        const documents::id::ActionId& action, const domain::workspace::WorkspaceReader& reader);
    // Checked again by update on confirm, so a confirmation that arrives while this is false does
    // not complete.
    bool can_confirm(temporal::date::Date today) const;
    ActionDeleteWorkflow with_failure(ActionDeleteWorkflowFailure refused) &&;
};

// The confirmed deletion. The replacement is kept as a form and not as a resolved value, so the
// caller supplies the day when asking for it.
struct ActionDeleteAttempt {
    ActionDeleteWorkflow workflow;

    std::optional<next_action_form::ResolvedNextAction> next_action(
        temporal::date::Date today) const;
};

using ActionDeleteWorkflowTransition = ConfirmationTransition<ActionDeleteAttempt>;
using ActionDeleteOutcome =
    state_machine::outcome::dual::Outcome<ActionDeleteWorkflow, ActionDeleteWorkflowTransition,
                                          ActionDeleteWorkflowEvent>;

// Takes the date because both editing and checking the replacement form depend on it.
ActionDeleteOutcome update(ActionDeleteWorkflow workflow, ActionDeleteWorkflowEvent event,
                           temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows::action_delete

namespace orvella::workspace_activity::workflows::contact_delete {

// Why deleting the contact was refused; as in the other two failures, the message matters only for
// Other.
struct ContactDeleteWorkflowFailure {
    enum class Kind { CompletedHistory, MissingContact, PlannedNextActionReferenced, Other };
    Kind kind = Kind::Other;
    std::string message;

    static ContactDeleteWorkflowFailure from_domain_error(domain::error::Error error);
    friend bool operator==(const ContactDeleteWorkflowFailure&,
                           const ContactDeleteWorkflowFailure&) = default;
};

std::string to_string(const ContactDeleteWorkflowFailure& failure);

struct ContactDeleteWorkflow {
    // First and last name joined and trimmed on opening; empty when both are blank.
    std::string display_name;
    documents::id::ContactId contact;
    // Copied from the stored contact, so a later change of group does not show here.
    documents::people::group::ContactGroup group;
    std::optional<ContactDeleteWorkflowFailure> failure;
    // What open was told the deletion would affect; it is not refreshed when the workflow is shown
    // again after a refusal.
    domain::people::contact::ContactDeleteImpact impact;

    // Fails with ContactNotFound for an unknown contact, or with the reader's error when the
    // impact is refused.
    static Result<ContactDeleteWorkflow, domain::error::Error> open(
        const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader);
    ContactDeleteWorkflow with_failure(ContactDeleteWorkflowFailure refused) &&;
};

// Holds the whole workflow, so after a refusal the same confirmation can be shown again with the
// failure added.
struct ContactDeleteAttempt {
    ContactDeleteWorkflow workflow;
};
using ContactDeleteWorkflowTransition = ConfirmationTransition<ContactDeleteAttempt>;
using ContactDeleteOutcome =
    state_machine::outcome::dual::Outcome<ContactDeleteWorkflow, ContactDeleteWorkflowTransition,
                                          ContactDeleteWorkflowEvent>;

ContactDeleteOutcome update(ContactDeleteWorkflow workflow, ContactDeleteWorkflowEvent event);

}  // namespace orvella::workspace_activity::workflows::contact_delete
