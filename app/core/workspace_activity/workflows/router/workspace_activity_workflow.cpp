/*
 * Routes each event to the open workflow when the two kinds match, and lifts the child's result
 * back into the router's own types. The outcome either continues, with the workflow and a command,
 * or finishes with a transition: closed, or an attempt for the caller to carry out. A pair that
 * does not match is refused with a worded message and the workflow is handed back unchanged.
 * Checks that need the stored workspace, such as whether a recipient is permitted or still
 * available, are made here before the child runs, because the children's updates are not given the
 * reader. The factories open workflows from stored data and yield nothing where that data is
 * lacking.
 */
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

#include <array>
#include <string>
#include <type_traits>
#include <utility>

#include "app/core/state_machine/route.hpp"

namespace orvella::workspace_activity::workflows {

namespace {

using Router = WorkspaceActivityWorkflowOutcome;
using RouterEvent = ActiveWorkspaceWorkflowEvent;
using RouterTransition = WorkspaceActivityWorkflowTransition;

// Lifts a child's outcome: the state back into the case it came from, its events into the event
// case of its kind, a cancel into closed and an attempt into the transition of its kind.
template <class WorkflowCase, class TransitionCase, class EventCase, class ChildOutcome>
Router lift_child(ChildOutcome outcome) {
    // The caller names three cases and the outcome type is deduced. For a user event, W::User
    // wraps a continuing state, E::User wraps events the child's command produces, and T::User
    // wraps an attempt.
    return std::move(outcome)
        .map_event([](auto inner) -> RouterEvent {
            // A child that never produces events uses Never as its event type. The lambda must
            // still compile for it, but no value of that type can arrive, so the branch cannot
            // run.
            if constexpr (std::is_same_v<decltype(inner), runtime::Never>) {
                __builtin_unreachable();
            } else {
                return RouterEvent{EventCase{std::move(inner)}};
            }
        })
        .map_value(
            [](auto state) { return WorkspaceActivityWorkflow{WorkflowCase{std::move(state)}}; },
            [](auto transition) {
                // Relies on each child transition having its closed case at index 0 and its
                // attempt at index 1. A child with another order would have its attempts taken for
                // cancels, or the reverse.
                if (transition.value.index() == 0) {
                    return RouterTransition{RouterTransition::Closed{}};
                }
                // The attempt is held through a pointer-like member, so it is dereferenced and its
                // content moved into the router's transition.
                return RouterTransition{
                    TransitionCase{std::move(*orvella::get<1>(transition.value).attempt)}};
            });
}

// How each open workflow is named in refusals, by the workflow's case.
constexpr std::array<const char*, 12> kOpenWorkflowNames{"an add-contact workflow",
                                                         "an edit-contact workflow",
                                                         "a user workflow",
                                                         "a group workflow",
                                                         "an action workflow",
                                                         "an edit-action workflow",
                                                         "a completed-entry workflow",
                                                         "an interaction-recording workflow",
                                                         "an action-delete workflow",
                                                         "an action-end workflow",
                                                         "a contact-delete workflow",
                                                         "a contact-lifecycle workflow"};

// These are workflow indices, not event indices. The two agree for edit-action (5) and
// completed-entry (6) but not elsewhere: a user workflow is 2 while a user event is 1, and a
// recording workflow is 7 while its event is 4.
constexpr std::size_t kActionCase = 4;
constexpr std::size_t kEditActionCase = 5;
constexpr std::size_t kCompletedEntryCase = 6;

// The refusal of an event of case `event` while the workflow of case `open` is open.
std::string mismatch_message(std::size_t event, std::size_t open) {
    // Events 0 to 3 do not name the open workflow at all, so a user event gives "user workflow
    // event arrived for a different workflow" whatever is open.
    static constexpr std::array<const char*, 4> kPlain{"contact", "user", "group", "action"};
    if (event < kPlain.size()) {
        return std::string(kPlain[event]) + " workflow event arrived for a different workflow";
    }
    std::string name = kOpenWorkflowNames[open];
    if (event == 4) {
        return "interaction-recording event arrived for " + name;
    }
    // The two edit events call an open action workflow "an add-action workflow", to set adding
    // apart from editing. Other events keep the name from the table.
    if (open == kActionCase && (event == 5 || event == 6)) {
        name = "an add-action workflow";
    }
    if (event == 5) {
        // Applies to edit-action events alone; a recording event, for example, still says "a
        // completed-entry workflow".
        if (open == kCompletedEntryCase) {
            name = "an edit-completed-entry workflow";
        }
        return "edit-action event arrived for " + name;
    }
    if (event == 6) {
        return "completed-entry event arrived for " + name;
    }
    static constexpr std::array<const char*, 4> kConfirmations{
        "action-delete", "action-end", "contact-delete", "contact-lifecycle"};
    // Decides between "event" and "workflow event" by what is open. An action-delete event (7)
    // gives "action-delete event arrived for a user workflow" when 2 is open, but "action-delete
    // workflow event arrived for an interaction-recording workflow" when 7 is.
    const bool plain_event =
        open == 2 || open == 3 || open == kEditActionCase || open == kCompletedEntryCase;
    // Only events 7 to 10 get this far, so the subtraction lands on 0 to 3 and stays inside the
    // table.
    return std::string(kConfirmations[event - 7]) + (plain_event ? " event" : " workflow event") +
           " arrived for " + name;
}

// Refusing is a continuing outcome, not an end: the workflow goes back as it came, next to a
// command that reports the message.
Router refuse(WorkspaceActivityWorkflow workflow, std::string message) {
    return Router::Continuing{std::move(workflow),
                              state_machine::route::invalid<RouterEvent>(std::move(message))};
}

}  // namespace

// Yields nothing when the child finds no one to open on, as for a group without contacts. The
// child may pick the first target itself, so a caller need not select one.
std::optional<WorkspaceActivityWorkflow> WorkspaceActivityWorkflow::add_action(
    recipients::RecipientContext recipients, const domain::workspace::WorkspaceReader& reader) {
    auto added = action::ActionWorkflow::add(std::move(recipients), reader);
    if (!added) {
        return std::nullopt;
    }
    return WorkspaceActivityWorkflow{Action{std::move(*added)}};
}

// The target is already decided, so no reader is needed and opening cannot fail here.
WorkspaceActivityWorkflow WorkspaceActivityWorkflow::add_action_for(
    action::IndividualTarget target) {
    return WorkspaceActivityWorkflow{Action{action::ActionWorkflow::add_for(std::move(target))}};
}

// An id the workspace does not hold yields nothing. Otherwise the form starts from the stored
// contact, read while the reader's pointer is still at hand.
std::optional<WorkspaceActivityWorkflow> WorkspaceActivityWorkflow::edit_contact(
    const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader) {
    const auto* stored = reader.contact(contact);
    if (stored == nullptr) {
        return std::nullopt;
    }
    return WorkspaceActivityWorkflow{EditContact{contact::ContactWorkflow::edit(contact, *stored)}};
}

// Always opens, because the names and context come from the workspace document itself and not from
// a lookup that could miss.
WorkspaceActivityWorkflow WorkspaceActivityWorkflow::edit_user(
    const domain::workspace::WorkspaceReader& reader) {
    const auto& document = reader.document();
    return WorkspaceActivityWorkflow{User{user::UserWorkflow::open(
        document.user_first_name, document.user_last_name, document.user_context)}};
}

// The target may be absent: a recording can be started before it is known whom it concerns.
WorkspaceActivityWorkflow WorkspaceActivityWorkflow::record_interaction(
    std::optional<action::IndividualTarget> target, temporal::date::Date today) {
    return WorkspaceActivityWorkflow{RecordInteraction{
        record_interaction::RecordInteractionWorkflow::open(std::move(target), today)}};
}

WorkspaceActivityWorkflowOutcome update(WorkspaceActivityWorkflow workflow,
                                        ActiveWorkspaceWorkflowEvent event,
                                        const domain::workspace::WorkspaceReader& reader,
                                        temporal::date::Date today) {
    using W = WorkspaceActivityWorkflow;
    using E = ActiveWorkspaceWorkflowEvent;
    using T = WorkspaceActivityWorkflowTransition;
    // Both indices are taken before anything is moved, so the refusal at the end never has to look
    // into a workflow that has been given away.
    const auto event_case = event.value.index();
    const auto open_case = workflow.value.index();

    // Each block below tests the event first and the open workflow second. Only a matching pair
    // returns from it; any other falls through, with nothing moved, to the refusal at the end.
    if (auto* e = orvella::get_if<E::Contact>(&event.value)) {
        if (auto* added = orvella::get_if<W::AddContact>(&workflow.value)) {
            // The first template argument is all that keeps adding and editing apart here: child
            // update, event and transition are the same for both, but the state must return to the
            // case it came from.
            return lift_child<W::AddContact, T::Contact, E::Contact>(
                contact::update(std::move(added->workflow), std::move(e->event), today));
        }
        if (auto* edited = orvella::get_if<W::EditContact>(&workflow.value)) {
            return lift_child<W::EditContact, T::Contact, E::Contact>(
                contact::update(std::move(edited->workflow), std::move(e->event), today));
        }
    }
    if (auto* e = orvella::get_if<E::User>(&event.value)) {
        if (auto* open = orvella::get_if<W::User>(&workflow.value)) {
            return lift_child<W::User, T::User, E::User>(
                user::update(std::move(open->workflow), std::move(e->event)));
        }
    }
    if (auto* e = orvella::get_if<E::Group>(&event.value)) {
        if (auto* open = orvella::get_if<W::Group>(&workflow.value)) {
            return lift_child<W::Group, T::Group, E::Group>(
                group::update(std::move(open->workflow), std::move(e->event)));
        }
    }
    if (auto* e = orvella::get_if<E::Action>(&event.value)) {
        if (auto* open = orvella::get_if<W::Action>(&workflow.value)) {
            using ActionEvent = action::ActionWorkflowEvent;
            // Points into the event, so everything that uses the target has to happen before the
            // event is moved into the child's update. It stays null for events other than a
            // selection, and those skip both checks below.
            const auto* form = orvella::get_if<ActionEvent::Form>(&e->event.value);
            const auto* target =
                form ? orvella::get_if<action::ActionFormEvent::SelectTarget>(&form->event.value)
                     : nullptr;
            // Tests the selection against the recipients this workflow was opened for. With a
            // guide group, choosing a contact of the network group is refused and the earlier
            // target stays in the form.
            if (target != nullptr && !open->workflow.recipients.permits(target->target, reader)) {
                // Moves the whole workflow, so open must not be used after this point.
                return refuse(std::move(workflow),
                              "action recipient is outside the workflow's recipients");
            }
            // Choosing a permitted recipient answers the complaint that the last one was
            // unavailable, so that failure is cleared before the child runs. Other failures stay
            // for the child to deal with, and so does this one when the event is not a selection.
            auto& failure = open->workflow.form.failure;
            if (target != nullptr && failure &&
                orvella::holds_alternative<action::ActionWorkflowFailure::RecipientUnavailable>(
                    failure->value)) {
                failure.reset();
            }
            return lift_child<W::Action, T::Action, E::Action>(
                action::update(std::move(open->workflow), std::move(e->event), today));
        }
    }
    if (auto* e = orvella::get_if<E::RecordInteraction>(&event.value)) {
        if (auto* open = orvella::get_if<W::RecordInteraction>(&workflow.value)) {
            using Interaction = record_interaction::RecordInteractionWorkflowEvent;
            // Refused before the form closes: the time the recording waits for would come back to
            // a form no longer open, and what was typed would be lost with it.
            if (orvella::holds_alternative<Interaction::Save>(e->event.value) &&
                !recipients::is_available(open->workflow.action.target, reader)) {
                // The save is not passed on. The form stays open with everything typed and now
                // carries the failure that tells why nothing was saved.
                open->workflow.action.failure = {
                    {action::ActionWorkflowFailure::RecipientUnavailable{}}};
                using Outcome = record_interaction::RecordInteractionOutcome;
                // Builds the child's continuing outcome by hand and lifts it like any other, so
                // the caller sees an ordinary update of the recording workflow.
                return lift_child<W::RecordInteraction, T::RecordInteraction, E::RecordInteraction>(
                    Outcome(Outcome::Continuing::rendering(std::move(open->workflow))));
            }
            // Reached by form edits and cancels whatever the recipient's state, and by a save only
            // when the recipient is available.
            return lift_child<W::RecordInteraction, T::RecordInteraction, E::RecordInteraction>(
                record_interaction::update(std::move(open->workflow), std::move(e->event), today));
        }
    }
    // From here on the blocks only pair, update and lift. Whether today is passed depends on the
    // child: those whose update does not take it are called without.
    if (auto* e = orvella::get_if<E::EditAction>(&event.value)) {
        if (auto* open = orvella::get_if<W::EditAction>(&workflow.value)) {
            return lift_child<W::EditAction, T::EditAction, E::EditAction>(
                action_edit::update(std::move(open->workflow), std::move(e->event), today));
        }
    }
    if (auto* e = orvella::get_if<E::EditCompletedEntry>(&event.value)) {
        if (auto* open = orvella::get_if<W::EditCompletedEntry>(&workflow.value)) {
            return lift_child<W::EditCompletedEntry, T::EditCompletedEntry, E::EditCompletedEntry>(
                edit_completed_entry::update(std::move(open->workflow), std::move(e->event)));
        }
    }
    if (auto* e = orvella::get_if<E::ActionDelete>(&event.value)) {
        if (auto* open = orvella::get_if<W::ActionDelete>(&workflow.value)) {
            return lift_child<W::ActionDelete, T::ActionDelete, E::ActionDelete>(
                action_delete::update(std::move(open->workflow), std::move(e->event), today));
        }
    }
    if (auto* e = orvella::get_if<E::ActionEnd>(&event.value)) {
        if (auto* open = orvella::get_if<W::ActionEnd>(&workflow.value)) {
            return lift_child<W::ActionEnd, T::ActionEnd, E::ActionEnd>(
                action_end::update(std::move(open->workflow), std::move(e->event)));
        }
    }
    // Confirming ends the workflow with an attempt that names the contact. Nothing is deleted
    // here, as the reader gives no way to write; the caller acts on the transition.
    if (auto* e = orvella::get_if<E::ContactDelete>(&event.value)) {
        if (auto* open = orvella::get_if<W::ContactDelete>(&workflow.value)) {
            return lift_child<W::ContactDelete, T::ContactDelete, E::ContactDelete>(
                contact_delete::update(std::move(open->workflow), std::move(e->event)));
        }
    }
    if (auto* lifecycle = orvella::get_if<E::ContactLifecycle>(&event.value)) {
        if (auto* open = orvella::get_if<W::ContactLifecycle>(&workflow.value)) {
            return lift_child<W::ContactLifecycle, T::ContactLifecycle, E::ContactLifecycle>(
                contact_lifecycle::update(std::move(open->workflow), std::move(lifecycle->event),
                                          today));
        }
    }
    // Reached only when no pair matched, so the workflow is still whole and can be returned as it
    // was.
    return refuse(std::move(workflow), mismatch_message(event_case, open_case));
}

}  // namespace orvella::workspace_activity::workflows
