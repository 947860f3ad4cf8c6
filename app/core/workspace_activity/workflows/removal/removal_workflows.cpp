/*
 * Opens, updates and closes the three removal confirmations. Each open reads a summary and an
 * impact from the workspace and returns an error if either is unavailable. From then on update
 * works on the workflow alone, without a reader, and confirming moves the whole workflow into an
 * attempt; the workspace itself is not changed here. A refusal of that attempt is turned into a
 * failure by from_domain_error, attached by with_failure and worded by to_string.
 */
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"

#include <utility>

#include "app/core/workspace_activity/trimmed_text.hpp"

namespace orvella::workspace_activity::workflows {

namespace {

using Error = domain::error::Error;

// The reader reports an unknown action as null, so the ActionNotFound error is made here. The
// values are copied out, and the confirmation keeps showing the action as it was on opening.
Result<ActionSummary, Error> summary_of(const documents::id::ActionId& id,
                                        const domain::workspace::WorkspaceReader& reader) {
    const auto* action = reader.action(id);
    if (action == nullptr) {
        return Unexpected(Error(Error::ActionNotFound{id}));
    }
    return ActionSummary{std::string(trimmed_text(action->name)), id, action->target, action->kind,
                         action->owner};
}

// The failure kind a refusal maps to, or Other with the refusal's own message.
template <class Failure, class Case>
bool maps(const Error& error, typename Failure::Kind kind, Failure& failure) {
    // On a mismatch the failure is left untouched, so calls joined with || try one case after
    // another and stop at the first match.
    if (!orvella::holds_alternative<Case>(error.value)) {
        return false;
    }
    // The message stays empty because to_string has fixed wording for each mapped kind.
    failure = Failure{kind, {}};
    return true;
}

// Used when no case matched; the domain's text is kept since the kind Other says nothing by
// itself.
template <class Failure>
Failure other(const Error& error) {
    return Failure{Failure::Kind::Other, domain::error::to_string(error)};
}

}  // namespace

namespace action_end {

// An error holds one alternative, so at most one case matches and their order does not affect the
// result. For ActionAlreadyEnded the first two calls return false, the third sets AlreadyEnded,
// and the remaining four are not run. An error not listed here still gets through, as Other.
ActionEndWorkflowFailure ActionEndWorkflowFailure::from_domain_error(Error error) {
    using F = ActionEndWorkflowFailure;
    using K = F::Kind;
    F failure;
    if (maps<F, Error::ActionNotRecurring>(error, K::NotRecurring, failure) ||
        maps<F, Error::ActionWithoutCompletedHistory>(error, K::NoCompletedHistory, failure) ||
        maps<F, Error::ActionAlreadyEnded>(error, K::AlreadyEnded, failure) ||
        maps<F, Error::ActionNotFound>(error, K::MissingAction, failure) ||
        maps<F, Error::ActionDownstreamTaskCompleted>(error, K::DownstreamTaskCompleted, failure) ||
        maps<F, Error::ActionEndOccurrenceReferenced>(error, K::OccurrenceStillReferenced,
                                                      failure) ||
        maps<F, Error::ActionIsOnlyNextAction>(error, K::OnlyRequiredNextAction, failure)) {
        return failure;
    }
    return other<F>(error);
}

// Named kinds return their own text and ignore the message. There is no default label, so a
// compiler that warns about unhandled enum values can point out a kind added without wording.
std::string to_string(const ActionEndWorkflowFailure& failure) {
    using K = ActionEndWorkflowFailure::Kind;
    switch (failure.kind) {
        case K::NotRecurring:
            return "not recurring";
        case K::NoCompletedHistory:
            return "no completed relationship history";
        case K::AlreadyEnded:
            return "already ended";
        case K::MissingAction:
            return "missing action";
        case K::DownstreamTaskCompleted:
            return "a downstream journal task is already completed";
        case K::OccurrenceStillReferenced:
            return "another journal entry still references an occurrence that would be removed";
        case K::OnlyRequiredNextAction:
            return "this is the contact's only required next action; schedule or defer another "
                   "next action before ending it";
        case K::Other:
            break;
    }
    return failure.message;
}

// The summary comes first, so an unknown action is reported as ActionNotFound before its impact is
// asked for. The workflow starts without a failure.
Result<ActionEndWorkflow, Error> ActionEndWorkflow::open(
    const documents::id::ActionId& action, const domain::workspace::WorkspaceReader& reader) {
    auto summary = summary_of(action, reader);
    if (!summary) {
        return Unexpected(std::move(summary).error());
    }
    auto impact = reader.action_end_impact(action);
    if (!impact) {
        return Unexpected(std::move(impact).error());
    }
    return ActionEndWorkflow{std::move(*summary), std::nullopt, *impact};
}

// Consumes the workflow it is called on and returns it with the failure set. Summary and impact
// stay as they were read on opening; nothing is recomputed.
ActionEndWorkflow ActionEndWorkflow::with_failure(ActionEndWorkflowFailure refused) && {
    failure = std::move(refused);
    return std::move(*this);
}

// Both events finish the workflow, and whatever is not Cancel counts as a confirmation. There is
// nothing to validate, so no date is needed.
ActionEndOutcome update(ActionEndWorkflow workflow, ActionEndWorkflowEvent event) {
    if (orvella::holds_alternative<ActionEndWorkflowEvent::Cancel>(event.value)) {
        return ActionEndOutcome::Completing::rendering({ActionEndWorkflowTransition::Cancelled{}});
    }
    return ActionEndOutcome::Completing::rendering({ActionEndWorkflowTransition::Confirmed{
        std::make_unique<ActionEndAttempt>(ActionEndAttempt{std::move(workflow)})}});
}

}  // namespace action_end

namespace action_delete {

// Works like the mapping for ending an action, with the deletion's own cases.
// ActionDeleteNextActionChanged becomes ContactHasOtherNextAction, whose text asks for the
// deletion to be reviewed again.
ActionDeleteWorkflowFailure ActionDeleteWorkflowFailure::from_domain_error(Error error) {
    using F = ActionDeleteWorkflowFailure;
    using K = F::Kind;
    F failure;
    if (maps<F, Error::ActionHasCompletedHistory>(error, K::CompletedHistory, failure) ||
        maps<F, Error::ActionNotFound>(error, K::MissingAction, failure) ||
        maps<F, Error::ActionReferencedAsNextAction>(error, K::ReferencedAsNextAction, failure) ||
        maps<F, Error::ActionDownstreamTaskCompleted>(error, K::DownstreamTaskCompleted, failure) ||
        maps<F, Error::ActionReplacementNeedsContact>(error, K::ReplacementRequiresContactAction,
                                                      failure) ||
        maps<F, Error::ActionDeleteNextActionChanged>(error, K::ContactHasOtherNextAction,
                                                      failure)) {
        return failure;
    }
    return other<F>(error);
}

std::string to_string(const ActionDeleteWorkflowFailure& failure) {
    using K = ActionDeleteWorkflowFailure::Kind;
    switch (failure.kind) {
        case K::CompletedHistory:
            return "completed relationship history";
        case K::MissingAction:
            return "missing action";
        case K::ReferencedAsNextAction:
            return "another journal entry still references this action as its next action";
        case K::DownstreamTaskCompleted:
            return "a downstream journal task is already completed";
        case K::ReplacementRequiresContactAction:
            return "a replacement requires a contact action";
        case K::ContactHasOtherNextAction:
            return "the contact already has another next action; review deletion again";
        case K::Other:
            break;
    }
    return failure.message;
}

// Asks for the plain deletion first and for the one that takes completed history only when that
// history was the reason for refusal. The confirmation can then say that history goes too. An
// error in any step ends the opening, so a workflow exists only with a summary, an accepted impact
// and a known answer about the next action.
Result<ActionDeleteWorkflow, Error> ActionDeleteWorkflow::open(
    const documents::id::ActionId& action, const domain::workspace::WorkspaceReader& reader) {
    auto summary = summary_of(action, reader);
    if (!summary) {
        return Unexpected(std::move(summary).error());
    }
    bool with_history = false;
    auto impact = reader.action_delete_impact(action);
    // The error is read only after the impact is known to be missing. Refusals for other reasons
    // skip the second request and are returned below.
    if (!impact &&
        orvella::holds_alternative<Error::ActionHasCompletedHistory>(impact.error().value)) {
        // The second answer replaces the first, so if this is refused too, its error is the one
        // returned.
        impact = reader.action_delete_with_completed_history_impact(action);
        with_history = true;
    }
    if (!impact) {
        return Unexpected(std::move(impact).error());
    }
    // Whether a replacement is needed is a separate question that can fail by itself, even after
    // the impact was accepted.
    auto requires_next_action = reader.action_delete_requires_next_action(action);
    if (!requires_next_action) {
        return Unexpected(std::move(requires_next_action).error());
    }
    std::optional<next_action_form::NextActionForm> form;
    // The form starts blank, and its presence is what later makes confirming depend on it.
    if (*requires_next_action) {
        form.emplace();
    }
    return ActionDeleteWorkflow{std::move(*summary), std::move(form), std::nullopt, *impact,
                                with_history};
}

// Without a form there is nothing to fill in and the answer is true; with one, the form decides
// for the given day, so the answer can change overnight.
bool ActionDeleteWorkflow::can_confirm(temporal::date::Date today) const {
    return !next_action || next_action->is_valid(today);
}

// Keeps the replacement form as it was filled in, so a refused deletion can be corrected without
// typing it again.
ActionDeleteWorkflow ActionDeleteWorkflow::with_failure(ActionDeleteWorkflowFailure refused) && {
    failure = std::move(refused);
    return std::move(*this);
}

// Resolves the form when called, for the day passed in, and does not store the result; that day
// may be later than the one the confirmation was checked against. Empty when no replacement was
// needed.
std::optional<next_action_form::ResolvedNextAction> ActionDeleteAttempt::next_action(
    temporal::date::Date today) const {
    if (!workflow.next_action) {
        return std::nullopt;
    }
    return workflow.next_action->resolve(today);
}

ActionDeleteOutcome update(ActionDeleteWorkflow workflow, ActionDeleteWorkflowEvent event,
                           temporal::date::Date today) {
    using E = ActionDeleteWorkflowEvent;
    if (auto* edit = orvella::get_if<E::EditNextAction>(&event.value)) {
        if (workflow.next_action) {
            workflow.next_action->update(std::move(edit->event), today);
            // The failure described the attempt before this edit, so it is cleared once the form
            // changes. An edit that arrives without a form leaves it standing.
            workflow.failure.reset();
        }
        return ActionDeleteOutcome::Continuing::rendering(std::move(workflow));
    }
    // Handled before the validity check, so an unfinished replacement form cannot keep the user
    // from leaving.
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return ActionDeleteOutcome::Completing::rendering(
            {ActionDeleteWorkflowTransition::Cancelled{}});
    }
    // Confirm may arrive while the form is invalid; the workflow then goes on with its entries and
    // without a new failure.
    if (!workflow.can_confirm(today)) {
        return ActionDeleteOutcome::Continuing::rendering(std::move(workflow));
    }
    // The attempt takes the whole workflow, including the form that next_action resolves later.
    return ActionDeleteOutcome::Completing::rendering({ActionDeleteWorkflowTransition::Confirmed{
        std::make_unique<ActionDeleteAttempt>(ActionDeleteAttempt{std::move(workflow)})}});
}

}  // namespace action_delete

namespace contact_delete {

// Three refusals have their own kind; others keep the domain's message under Other.
ContactDeleteWorkflowFailure ContactDeleteWorkflowFailure::from_domain_error(Error error) {
    using F = ContactDeleteWorkflowFailure;
    using K = F::Kind;
    F failure;
    if (maps<F, Error::ContactHasCompletedHistory>(error, K::CompletedHistory, failure) ||
        maps<F, Error::ContactNotFound>(error, K::MissingContact, failure) ||
        maps<F, Error::ContactNextActionReferenced>(error, K::PlannedNextActionReferenced,
                                                    failure)) {
        return failure;
    }
    return other<F>(error);
}

std::string to_string(const ContactDeleteWorkflowFailure& failure) {
    using K = ContactDeleteWorkflowFailure::Kind;
    switch (failure.kind) {
        case K::CompletedHistory:
            return "completed relationship history";
        case K::MissingContact:
            return "missing contact";
        case K::PlannedNextActionReferenced:
            return "other journal entries still reference this contact's planned next action";
        case K::Other:
            break;
    }
    return failure.message;
}

// The contact is looked up before its impact, so the pointer is known to be valid when the name
// and group are read below.
Result<ContactDeleteWorkflow, Error> ContactDeleteWorkflow::open(
    const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader) {
    const auto* stored = reader.contact(contact);
    if (stored == nullptr) {
        return Unexpected(Error(Error::ContactNotFound{contact}));
    }
    auto impact = reader.contact_delete_impact(contact);
    if (!impact) {
        return Unexpected(std::move(impact).error());
    }
    // Trimmed once per part and once more after joining: "Ana" with an empty last name becomes
    // "Ana " and then "Ana". With both parts empty the name is empty.
    const auto joined = std::string(trimmed_text(stored->first_name)) + " " +
                        std::string(trimmed_text(stored->last_name));
    return ContactDeleteWorkflow{std::string(trimmed_text(joined)), contact, stored->group,
                                 std::nullopt, *impact};
}

// The name, group and impact remain those read on opening.
ContactDeleteWorkflow ContactDeleteWorkflow::with_failure(ContactDeleteWorkflowFailure refused) && {
    failure = std::move(refused);
    return std::move(*this);
}

// Completes on either event, since a contact deletion has no form that could be invalid.
ContactDeleteOutcome update(ContactDeleteWorkflow workflow, ContactDeleteWorkflowEvent event) {
    if (orvella::holds_alternative<ContactDeleteWorkflowEvent::Cancel>(event.value)) {
        return ContactDeleteOutcome::Completing::rendering(
            {ContactDeleteWorkflowTransition::Cancelled{}});
    }
    return ContactDeleteOutcome::Completing::rendering({ContactDeleteWorkflowTransition::Confirmed{
        std::make_unique<ContactDeleteAttempt>(ContactDeleteAttempt{std::move(workflow)})}});
}

}  // namespace contact_delete

}  // namespace orvella::workspace_activity::workflows
