/*
 * Runs the form for an interaction that already took place: open seeds an action part and a
 * journal part, update routes each edit to one of them, and a save turns both into one commit. A
 * save checks the action before the journal, and if either refuses, the workflow is handed back
 * with its entries intact. The date is passed in on each call, so validity follows the caller's
 * current day and not the day of opening.
 */
#include "app/core/workspace_activity/workflows/record_interaction.hpp"

#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

// Reads the text without moving it, so the entry keeps it and can be converted again.
Result<primitives::string::NonEmptyString, primitives::error::Error> EntryText::into_non_empty()
    const {
    auto non_empty = primitives::string::NonEmptyString::from_optional(text);
    if (!non_empty) {
        return Unexpected(primitives::error::Error::missing_value("entry text"));
    }
    return std::move(*non_empty);
}

}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::workspace_activity::workflows::record_interaction {

namespace {

constexpr const char* kRecordInteractionTarget =
    "workspace_activity::workflows::record_interaction";

using Continuing = RecordInteractionOutcome::Continuing;
using Completing = RecordInteractionOutcome::Completing;
using journal_entry_form::JournalEntryFormEvent;

}  // namespace

RecordInteractionWorkflow RecordInteractionWorkflow::open(
    std::optional<action::IndividualTarget> target, temporal::date::Date today) {
    // The form alone cannot show whether the user was asked for or filled in by default, so that
    // is noted here.
    const bool given = target.has_value();
    auto form = action::ActionForm::blank(
        std::move(target).value_or(action::IndividualTarget{action::IndividualTarget::User{}}));
    // What already happened: today by default, with the recent past on offer.
    form.date.choice = today;
    // These settings replace the blank form's own, so they are made before the form moves into the
    // workflow.
    form.date.future = false;
    form.date.required = false;
    return RecordInteractionWorkflow{
        std::move(form), journal_entry_form::JournalEntryForm::seeded("", std::nullopt, ""), given};
}

// The journal is tested by resolving it and dropping the result. A save does not call this; it
// runs both conversions itself and logs which one failed.
bool RecordInteractionWorkflow::can_save(temporal::date::Date today) const {
    return action.can_save(today) && journal.resolve().has_value();
}

RecordInteractionOutcome update(RecordInteractionWorkflow workflow,
                                RecordInteractionWorkflowEvent event, temporal::date::Date today) {
    using Event = RecordInteractionWorkflowEvent;
    using FormEvent = RecordInteractionFormEvent;
    // The edit's contents are moved out of the event. Of the four edits, only the action's depends
    // on the current date.
    if (auto* form_event = orvella::get_if<Event::Form>(&event.value)) {
        orvella::visit(
            orvella::Overloaded{
                [&](FormEvent::Action& e) { workflow.action.update(std::move(e.event), today); },
                [&](FormEvent::EditObservations& e) {
                    workflow.journal.update(
                        {JournalEntryFormEvent::EditObservations{std::move(e.content)}});
                },
                [&](FormEvent::SelectSentiment& e) {
                    workflow.journal.update({JournalEntryFormEvent::SelectSentiment{e.sentiment}});
                },
                [&](FormEvent::EditComments& e) {
                    workflow.journal.update(
                        {JournalEntryFormEvent::EditComments{std::move(e.content)}});
                }},
            form_event->event.value);
        return Continuing::rendering(std::move(workflow));
    }
    if (orvella::holds_alternative<Event::Cancel>(event.value)) {
        return Completing::rendering(
            RecordInteractionWorkflowTransition{RecordInteractionWorkflowTransition::Cancelled{}});
    }
    // into_commit consumes the form it is called on, so a copy is converted. Converting
    // workflow.action itself would lose the entered action whenever this step or the journal step
    // below sends the workflow back.
    auto action_form = workflow.action;
    auto action_commit = std::move(action_form).into_commit(today);
    if (!action_commit) {
        ORVELLA_LOG_WARN(kRecordInteractionTarget,
                         "interaction recording save fired while action fields were invalid");
        return Continuing::rendering(std::move(workflow));
    }
    // If this fails, the action commit already built is dropped, so an action is not completed
    // without its journal entry.
    auto journal = workflow.journal.resolve();
    if (!journal) {
        ORVELLA_LOG_WARN(kRecordInteractionTarget,
                         "interaction recording save fired while journal fields were invalid");
        return Continuing::rendering(std::move(workflow));
    }
    // The journal texts travel as plain strings; code that needs a non-empty one gets it through
    // EntryText::into_non_empty.
    return Completing::rendering(
        RecordInteractionWorkflowTransition{RecordInteractionWorkflowTransition::Saved{
            std::make_unique<screens::tasks::RecordInteractionCommit>(
                screens::tasks::RecordInteractionCommit{
                    std::move(*action_commit),
                    {std::move(journal->observations).into_string()},
                    {std::move(journal->comments).into_string()},
                    journal->sentiment})}});
}

}  // namespace orvella::workspace_activity::workflows::record_interaction
