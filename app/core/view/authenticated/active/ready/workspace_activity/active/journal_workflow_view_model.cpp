/*
 * Turns the state of two workflows, recording an interaction and correcting a completed entry,
 * into what the shell draws. Both reuse the same three journal fields and differ in the events
 * they attach: each control's event is wrapped layer by layer until it is a root event that leads
 * back to its own workflow. The recording also reuses the action form and, when no recipient was
 * given, adds the choice of one. Failures stored in the workflow become text here; nothing in the
 * workflow is changed.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_workflow_view_model.hpp"

#include <optional>
#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_fields.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_entry_fields.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recipient_choices_memo.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/recipients.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace {

using components::catalog_text;
using components::command::Command;
using components::command::CommandAction;
using documents::work::reaction::Sentiment;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using ::orvella::workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflow;
using ::orvella::workspace_activity::workflows::edit_completed_entry::
    EditCompletedEntryWorkflowEvent;
using ::orvella::workspace_activity::workflows::edit_completed_entry::
    EditCompletedEntryWorkflowFailure;
using ::orvella::workspace_activity::workflows::journal_entry_form::JournalEntryForm;
using ::orvella::workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent;
using ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionFormEvent;
using ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflow;
using ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent;

// Why the recording was not saved: its recipient, or the document's refusal in the words the
// other forms use for it.
std::optional<std::string> recording_failure(const RecordInteractionWorkflow& workflow,
                                             const domain::workspace::WorkspaceReader& reader,
                                             localization::Locale locale) {
    using Failure = ::orvella::workspace_activity::workflows::action::ActionWorkflowFailure;
    // No failure means no message, so the form shows none until a save has gone wrong.
    const auto& failure = workflow.action.failure;
    if (!failure) {
        return std::nullopt;
    }
    // Any failure other than a refusal is reported as a recipient who is not available, worded
    // from the action's current target. A new failure case would fall into this branch too.
    const auto* refused = orvella::get_if<Failure::Refused>(&failure->value);
    if (refused == nullptr) {
        return recipient_unavailable_text(workflow.action.target, reader, locale);
    }
    // A duplicate has its own catalog text; other refusals use the shared wording. For
    // DuplicateOpenAction, the text under active.action.edit_failure.duplicate becomes the reason
    // inside the active.tasks.change_refused sentence.
    const bool duplicate = orvella::holds_alternative<domain::error::Error::DuplicateOpenAction>(
        refused->refusal.value);
    return components::catalog_text_with(
        "active.tasks.change_refused", locale,
        {{"reason", duplicate ? catalog_text("active.action.edit_failure.duplicate", locale)
                              : task_summaries::refusal_words(refused->refusal, locale)}});
}

// The outermost wrapping, shared by both workflows: workflow event, then workspace event, then
// root event. The helpers below each add the inner layer that names their workflow.
model::Event journal_workflow_event(ActiveWorkspaceWorkflowEvent event) {
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::Workflow{std::move(event)}});
}

model::Event interaction_event(RecordInteractionWorkflowEvent event) {
    return journal_workflow_event(
        {ActiveWorkspaceWorkflowEvent::RecordInteraction{std::move(event)}});
}

// For changes to the recording's form. Save and Cancel are not form events and go through
// interaction_event directly.
model::Event interaction_form_event(RecordInteractionFormEvent event) {
    return interaction_event({RecordInteractionWorkflowEvent::Form{std::move(event)}});
}

// The correction's counterpart of interaction_event; its form events, Save and Cancel all pass
// through here.
model::Event correction_event(EditCompletedEntryWorkflowEvent event) {
    return journal_workflow_event(
        {ActiveWorkspaceWorkflowEvent::EditCompletedEntry{std::move(event)}});
}

// The journal's three fields, each sentiment sent along `choose`.
std::vector<components::form::FormFieldViewModel> journal_fields(
    const JournalEntryForm& journal, localization::Locale locale,
    const std::function<std::optional<model::Event>(Sentiment)>& choose) {
    // Both workflows keep their journal in the same form type, so this one mapping serves them and
    // just the sentiment event differs.
    return journal_entry_fields(journal.observations.content(), journal.sentiment,
                                journal.comments.content(), locale, choose);
}

std::optional<EditCompletedEntryWorkflowFailureViewModel> correction_failure(
    const std::optional<EditCompletedEntryWorkflowFailure>& failure, localization::Locale locale) {
    if (!failure) {
        return std::nullopt;
    }
    using View = EditCompletedEntryWorkflowFailureViewModel;
    // Both cases carry this same text, so it is looked up once and moved into whichever case is
    // returned.
    auto message = catalog_text("active.workflow.unavailable", locale);
    if (orvella::holds_alternative<EditCompletedEntryWorkflowFailure::EntryUnavailable>(
            failure->value)) {
        return View{View::EntryUnavailable{std::move(message)}};
    }
    // Everything that is not EntryUnavailable ends here, so a failure case added later would show
    // as a refused correction.
    return View{View::CorrectionRefused{std::move(message)}};
}

}  // namespace

RecordInteractionWorkflowViewModel record_interaction_workflow_view_model(
    const RecordInteractionWorkflow& workflow, const domain::workspace::WorkspaceReader& reader,
    temporal::date::Date today, localization::Locale locale,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people) {
    // Lets the action form's fields work inside this workflow: each event they raise is wrapped as
    // the Action part of the recording form. The recipient choices below use the same route.
    const ActionFormEventRoute route = [](ActionFormEvent event) {
        return interaction_form_event({RecordInteractionFormEvent::Action{std::move(event)}});
    };
    auto form = components::form::FormViewModel::fields(
        action_form_view_model_from_values(workflow.action, today, locale, route));
    // Appended after the action's own sections, so the journal comes last in the form. The section
    // has no values in its first two slots.
    form.sections.push_back({std::nullopt, std::nullopt,
                             journal_fields(workflow.journal, locale, [](Sentiment sentiment) {
                                 return interaction_form_event(
                                     {RecordInteractionFormEvent::SelectSentiment{sentiment}});
                             })});
    // Needed twice, for the recipient field and for the view model. The field takes a copy, and
    // the move happens in the return, after that copy exists.
    auto target_label = catalog_text("active.action.target_label", locale);
    wire::Shared<std::vector<ActionTargetChoiceViewModel>> targets;
    std::optional<ActionTargetField> target;
    // When the workflow was opened for one person, both the list and the target field stay empty,
    // and the form is completed without a recipient choice.
    if (!workflow.target_given) {
        // Handed over as a function, not as a finished list, which leaves it to the memo when to
        // gather the recipients. It captures the reader by reference and is used only within this
        // call.
        const auto list = [&] {
            return ::orvella::workspace_activity::workflows::recipients::all_recipients(reader);
        };
        target = ActionTargetField{target_label, RecipientChoicesMemo::of(workflow.action)
                                                     .choices(people, list, reader, locale,
                                                              workflow.action.target, route)};
        // Copied, not moved, because the whole target field is still passed on when the form is
        // completed below.
        targets = target->second.targets;
    }
    // The values follow the field order of the view model, and the label, list and form are moved
    // out here, so nothing may use them afterwards. Save is enabled by can_save for the same date
    // the action form was built with, while Cancel is always enabled.
    return {
        catalog_text("active.tasks.journal.record_interaction", locale),
        std::move(target_label),
        std::move(targets),
        complete_action_form_view_model(std::move(form), target, nullptr),
        Command{catalog_text("active.tasks.journal.complete", locale), icon::AppIcon::Complete,
                CommandAction::CompleteTask,
                interaction_event({RecordInteractionWorkflowEvent::Save{}}),
                workflow.can_save(today)},
        Command{catalog_text("active.action.cancel", locale), std::nullopt, CommandAction::Cancel,
                interaction_event({RecordInteractionWorkflowEvent::Cancel{}}), true},
        recording_failure(workflow, reader, locale)};
}

EditCompletedEntryWorkflowViewModel edit_completed_entry_workflow_view_model(
    const EditCompletedEntryWorkflow& workflow, localization::Locale locale) {
    // Whether Save is enabled depends on the workflow alone; unlike the recording, no date comes
    // into it. Cancel stays enabled even after a failure.
    return {
        catalog_text("active.tasks.journal.edit", locale),
        correction_failure(workflow.failure, locale),
        components::form::FormViewModel::fields(
            journal_fields(workflow.form, locale,
                           [](Sentiment sentiment) {
                               // The sentiment travels as a journal form event inside the
                               // correction's Form event, whereas the recording has a
                               // SelectSentiment of its own.
                               return correction_event({EditCompletedEntryWorkflowEvent::Form{
                                   {JournalEntryFormEvent::SelectSentiment{sentiment}}}});
                           })),
        Command{catalog_text("active.action.save", locale), std::nullopt, CommandAction::SaveEntry,
                correction_event({EditCompletedEntryWorkflowEvent::Save{}}), workflow.can_save()},
        Command{catalog_text("active.action.cancel", locale), std::nullopt, CommandAction::Cancel,
                correction_event({EditCompletedEntryWorkflowEvent::Cancel{}}), true}};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
