/*
 * Applies tasks screen events to the screen's own state and answers with an ActiveWorkspaceUpdate,
 * which asks for a redraw, rejects the event or carries a command for the workspace.
 * TasksScreen::update hands each event to a handler. Date, schedule and next-action edits share
 * the single command_input slot, so opening one input replaces another, while journal texts live
 * in journal_form. Steps that would leave an entry with typed text behind, such as a filter change
 * or a completion, go through begin_pending_exit first. When the selection changes, inputs tied to
 * the old selection are dropped and the journal form is reconciled.
 */
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"

#include <optional>
#include <string>
#include <utility>

#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

constexpr const char* kTasksScreenTarget = "workspace_activity::screens::tasks";

using forms::forms::date::date_picker::DatePicker;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker::DatePickerOption;

// Seeds a picker with the item's stored date, so the first event of an edit acts on that date
// rather than on an empty picker.
DatePicker picker_set_on(temporal::date::Date date) {
    DatePicker picker;
    picker.choice = date;
    return picker;
}

// A date or an offset chosen outright, as opposed to opening, typing or clearing.
bool selects_date_or_offset(const DatePickerEvent& event) {
    // A Select whose option is neither a date nor an offset gives false here, so it does not
    // settle the edit.
    const auto* select = orvella::get_if<DatePickerEvent::Select>(&event.value);
    return select != nullptr &&
           (orvella::holds_alternative<DatePickerOption::Date>(select->option.value) ||
            orvella::holds_alternative<DatePickerOption::Offset>(select->option.value));
}

// The picked date is final: chosen outright, or a typed expression the picker accepted.
bool settles_date(const DatePickerEvent& event, const DatePicker& updated) {
    // The picker passed in must already have had the event applied: a submitted expression counts
    // only if the update left no custom text behind. Checked before the update, the text still
    // being typed would make an accepted expression look unsettled.
    return selects_date_or_offset(event) ||
           (orvella::holds_alternative<DatePickerEvent::SubmitExpression>(event.value) &&
            !updated.custom.has_value());
}

// Never yields Unchanged; complete_stored_entry uses that value when no next-action form is open
// for the entry.
commands::entry::NextActionChoice next_action_choice(
    const workflows::next_action_form::ResolvedNextAction& resolved) {
    using R = workflows::next_action_form::ResolvedNextAction;
    using C = commands::entry::NextActionChoice;
    if (const auto* event = orvella::get_if<R::Event>(&resolved.value)) {
        return C{C::Event{std::string(event->name.as_str()), event->date}};
    }
    // Whatever is not an Event is read as a Defer without a test, so another kind of resolved
    // action would need its own branch above this line.
    return C{C::Defer{orvella::get<R::Defer>(resolved.value).date}};
}

}  // namespace

// Title, date and schedule must all hold for the same day. edit_schedule_task does not consult
// this; it relies on the form's into_commit to accept or refuse.
bool ScheduleTaskInput::can_create(temporal::date::Date today) const {
    return form.title.is_valid() && form.date.resolved(today).has_value() &&
           form.schedule(today).has_value();
}

// Fills in the section and leaves the other members at their defaults; reconcile then brings the
// journal form in line with the selection.
TasksScreen TasksScreen::over(TasksSection section) {
    TasksScreen screen;
    screen.section = std::move(section);
    return screen;
}

ActiveWorkspaceUpdate TasksScreen::update(TasksScreenEvent event, const TasksContext& context,
                                          forms::AutosaveTiming timing, bool select_first) {
    using E = TasksScreenEvent;
    // Typing and the answers to it are not a new command: a refusal stays while they arrive.
    if (!orvella::holds_alternative<E::Observations>(event.value) &&
        !orvella::holds_alternative<E::Comments>(event.value) &&
        !orvella::holds_alternative<E::EntryTextCommitted>(event.value)) {
        // Cleared before the dispatch, not after it, so that a refusal set by the handler of this
        // very event survives to be shown.
        change_refusal.reset();
    }
    return orvella::visit(
        orvella::Overloaded{
            [&](E::TasksSection& e) {
                // Sorting only changes the direction and keeps the selection, so it can run at
                // once even while journal text is unsettled.
                const bool sort =
                    orvella::holds_alternative<TasksSectionEvent::Sort>(e.event.value);
                if (sort || !has_unsettled_text()) {
                    return apply_tasks_section_event(std::move(e.event), context, select_first);
                }
                // A filter or selection change waits until the journal texts are stored.
                return begin_pending_exit(PendingTasksExitIntent{
                    PendingTasksExitIntent::SectionChange{std::move(e.event), context.today}});
            },
            [&](E::EditTaskDate& e) { return edit_task_date(e, context); },
            [&](E::EditScheduleTask& e) { return edit_schedule_task(std::move(e), context); },
            [&](E::EditOccurrenceDate& e) { return edit_occurrence_date(e, context); },
            [&](E::Observations& e) {
                return edit_journal_text(std::move(e.event), EntryTextField::Observations, timing);
            },
            [&](E::Comments& e) {
                return edit_journal_text(std::move(e.event), EntryTextField::Comments, timing);
            },
            [&](E::EditEntrySentiment& e) { return edit_entry_sentiment(e); },
            [&](E::EditEntryNextAction& e) {
                return edit_entry_next_action(std::move(e), context.today);
            },
            [&](E::CompleteStoredEntry& e) { return complete_stored_entry(e, context); },
            [&](E::SkipOccurrence& e) { return skip_occurrence(e, context); },
            [&](E::ActionDetails& e) { return edit_action_details_date(e, context.today, timing); },
            [&](E::EntryTextCommitted& e) {
                return apply_entry_text_result(*e.result, context, select_first);
            }},
        event.value);
}

// Returns whether the selection changed. The journal form is reconciled even when it did not,
// since the context may differ while the same item stays selected.
bool TasksScreen::reconcile(const TasksContext& context, bool select_first) {
    const auto before = section.selection;
    section.reconcile_selection(context, select_first);
    const bool changed = before != section.selection;
    if (changed) {
        // These belong to the item that was selected before; kept, they would show an input or a
        // failure under a different item.
        command_input.reset();
        action_edit_failure.reset();
        change_refusal.reset();
    }
    reconcile_live_journal_form(context);
    return changed;
}

// A refused event returns before any input or form is touched. An accepted one discards the open
// input only if the selection really moved.
ActiveWorkspaceUpdate TasksScreen::apply_tasks_section_event(TasksSectionEvent event,
                                                             const TasksContext& context,
                                                             bool select_first) {
    using S = TasksSectionEvent;
    const auto before = section.selection;
    // The reason an event is refused, or none once the section took it.
    auto refused = orvella::visit(
        Overloaded{
            [&](S::Select& select) -> std::optional<std::string> {
                // Selection is limited to what the active filters show, so a selection sent from
                // an outdated list is refused instead of selecting a hidden task.
                const auto& visible = section.visible_tasks(context);
                const task_selection::scope::NamedItem named(select.selection);
                const bool listed =
                    std::any_of(visible.begin(), visible.end(),
                                [&named](const auto& match) { return named.names(*match.task); });
                if (!listed) {
                    return "tasks selection is not visible under the active filters: " +
                           to_string(select.selection);
                }
                section.set_selection(std::move(select.selection), context.reader);
                return std::nullopt;
            },
            [&](const S::Sort& sort) -> std::optional<std::string> {
                section.sort_direction = sort.direction;
                return std::nullopt;
            },
            [&](S::Filter& filtered) -> std::optional<std::string> {
                auto& filter = filtered.filter;
                if (const auto* list = orvella::get_if<TasksSectionFilter::List>(&filter.value)) {
                    // The validated result is used only as a check; the filter that was sent is
                    // what gets applied. Filters other than a list skip this step.
                    auto validated = TasksSectionFilters::try_from(list->value);
                    if (!validated) {
                        return std::string(validated.error());
                    }
                }
                section.apply_filter(std::move(filter), context.today);
                // Must follow apply_filter, because the new filter may hide the selected task and
                // the selection has to be settled against the new list.
                section.reconcile_selection(context, select_first);
                return std::nullopt;
            },
        },
        event.value);
    if (refused) {
        return ActiveWorkspaceUpdate::invalid(std::move(*refused));
    }
    auto answer = ActiveWorkspaceUpdate::render();
    // A sort always ends here, as does a filter that keeps the selection, so a half-filled input
    // stays open through both.
    if (before == section.selection) {
        return answer;
    }
    command_input.reset();
    action_edit_failure.reset();
    // The entry and attachment are read before the form is detached, because afterwards
    // journal_form no longer describes the entry being left. The flushed texts are then applied
    // under these saved values, although the form of the newly selected entry may already be in
    // place.
    const auto old_entry = journal_form ? std::optional(journal_form->entry_id()) : std::nullopt;
    const auto old_attachment = journal_form ? journal_form->attachment() : 0;
    auto flushed = detach_live_journal_form();
    reconcile_live_journal_form(context);
    if (flushed) {
        // The texts of the entry just left are stored all the same.
        return std::move(answer).and_(
            apply_live_journal_form_update_for(*old_entry, old_attachment, std::move(*flushed)));
    }
    return answer;
}

// Advances a task or occurrence date input by one event. The input must hold one of those two
// kinds. Unsettled edits are stored back in command_input; a settled one closes the input and
// becomes a command. For example, selecting 14 March for a task due on 10 March settles on the
// first event: the picker seeded with 10 March is updated, settles_date gives true, and the
// resolved date leaves in a DeferTaskCommand without the input ever being stored.
ActiveWorkspaceUpdate TasksScreen::edit_command_input_date(
    TasksCommandInput input, const DatePickerEvent& event,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today) {
    using I = TasksCommandInput;
    auto* task_date = orvella::get_if<I::TaskDate>(&input.value);
    // This reference points into the by-value input, not into command_input, so it stays valid
    // when command_input is reset below. It must not be used after input is moved.
    auto& picker = task_date != nullptr ? task_date->picker
                                        : orvella::get<I::OccurrenceDate>(input.value).picker;
    picker.update(event, today);
    // Dismissing abandons the edit and sends no command, whatever the picker holds by then.
    if (orvella::holds_alternative<DatePickerEvent::DismissExpression>(event.value)) {
        command_input.reset();
        return ActiveWorkspaceUpdate::render();
    }
    if (!settles_date(event, picker)) {
        command_input = std::move(input);
        return ActiveWorkspaceUpdate::render();
    }
    // Closed before the date is resolved, so the input also goes away when the result below is a
    // rejection.
    command_input.reset();
    const auto date = picker.resolved(today);
    if (task_date != nullptr) {
        if (!date) {
            return ActiveWorkspaceUpdate::invalid("tasks task defer had no resolved date");
        }
        auto update = ActiveWorkspaceUpdate::render();
        update.defer_task = commands::date::DeferTaskCommand{*date, task_date->task};
        return update;
    }
    if (!date) {
        return ActiveWorkspaceUpdate::invalid("tasks occurrence reschedule had no resolved date");
    }
    // The input may have stayed open over several events, so the occurrence is looked up again
    // just before the command is built.
    auto occurrence =
        reader.resolve_occurrence(orvella::get<I::OccurrenceDate>(input.value).occurrence);
    if (!occurrence) {
        return ActiveWorkspaceUpdate::invalid(
            "tasks occurrence reschedule target could not resolve");
    }
    return ActiveWorkspaceUpdate::reschedule(
        commands::date::RescheduleOccurrenceCommand{*date, *occurrence});
}

// Continues the open input if it is for this task, otherwise starts a new one from the task's due
// date. If the task cannot be found or is completed, an input open for something else is left as
// it was.
ActiveWorkspaceUpdate TasksScreen::edit_task_date(const TasksScreenEvent::EditTaskDate& event,
                                                  const TasksContext& context) {
    const auto task_id = documents::id::TaskId::from(event.task_id);
    using I = TasksCommandInput;
    if (command_input) {
        if (const auto* open = orvella::get_if<I::TaskDate>(&command_input->value);
            open != nullptr && open->task == task_id) {
            // The input is copied into the call, which is what lets the callee reset or overwrite
            // command_input while still working on its own copy.
            return edit_command_input_date(*command_input, event.event, context.reader,
                                           context.today);
        }
    }
    const auto resolved = context.reader.resolve_task(task_id);
    const auto* task = resolved ? context.reader.task(*resolved) : nullptr;
    if (task == nullptr || task->completed_at) {
        return ActiveWorkspaceUpdate::invalid("tasks task defer target is unavailable");
    }
    return edit_command_input_date(I{I::TaskDate{picker_set_on(task->due), *resolved}}, event.event,
                                   context.reader, context.today);
}

// Follows the same pattern as edit_task_date, but starts from the occurrence's date and keys the
// open input by occurrence.
ActiveWorkspaceUpdate TasksScreen::edit_occurrence_date(
    const TasksScreenEvent::EditOccurrenceDate& event, const TasksContext& context) {
    const auto occurrence_id = documents::id::OccurrenceId::from(event.occurrence_id);
    using I = TasksCommandInput;
    if (command_input) {
        if (const auto* open = orvella::get_if<I::OccurrenceDate>(&command_input->value);
            open != nullptr && open->occurrence == occurrence_id) {
            return edit_command_input_date(*command_input, event.event, context.reader,
                                           context.today);
        }
    }
    const auto resolved = context.reader.resolve_occurrence(occurrence_id);
    const auto* occurrence = resolved ? context.reader.occurrence(*resolved) : nullptr;
    // A new input opens only for a scheduled occurrence; one in any other state is refused.
    if (occurrence == nullptr ||
        occurrence->state != documents::work::occurrence::OccurrenceState::Scheduled) {
        return ActiveWorkspaceUpdate::invalid("tasks occurrence reschedule target is unavailable");
    }
    return edit_command_input_date(I{I::OccurrenceDate{picker_set_on(occurrence->date), *resolved}},
                                   event.event, context.reader, context.today);
}

// Handles both form edits and the request to create. Either one starts from a blank form if none
// is open for this task, and the form is put back in command_input afterwards.
ActiveWorkspaceUpdate TasksScreen::edit_schedule_task(TasksScreenEvent::EditScheduleTask event,
                                                      const TasksContext& context) {
    const auto task_id = documents::id::TaskId::from(event.task_id);
    using I = TasksCommandInput;
    std::optional<workflows::action::ActionForm> form;
    if (command_input) {
        if (const auto* open = orvella::get_if<I::ScheduleTask>(&command_input->value);
            open != nullptr && open->task == task_id) {
            form = open->input.form;
        }
    }
    if (!form) {
        const auto resolved = context.reader.resolve_task(task_id);
        const auto* task = resolved ? context.reader.task(*resolved) : nullptr;
        const auto* schedule =
            task == nullptr ? nullptr
                            : orvella::get_if<documents::work::task::TaskReference::Schedule>(
                                  &task->kind.value);
        // A missing task leaves schedule null, so the short-circuit keeps task from being
        // dereferenced when it is null.
        if (schedule == nullptr || task->completed_at) {
            return ActiveWorkspaceUpdate::invalid("tasks schedule task is unavailable");
        }
        using orvella::commands::individual::IndividualTarget;
        const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
            &schedule->individual.value);
        // The new action is aimed at the same individual as the schedule task: the contact if it
        // names one, otherwise the user.
        form = workflows::action::ActionForm::blank(
            contact == nullptr ? IndividualTarget{IndividualTarget::User{}}
                               : IndividualTarget{IndividualTarget::Contact{contact->id}});
    }
    if (auto* edit = orvella::get_if<ScheduleTaskEvent::Form>(&event.event.value)) {
        form->update(std::move(edit->event), context.today);
        command_input = I{I::ScheduleTask{ScheduleTaskInput{std::move(*form)}, task_id}};
        return ActiveWorkspaceUpdate::render();
    }
    // The commit is built from a copy because into_commit consumes its form. The original goes
    // back into command_input, so what was filled in remains there whether or not the commit
    // succeeds.
    auto commit = workflows::action::ActionForm(*form).into_commit(context.today);
    command_input = I{I::ScheduleTask{ScheduleTaskInput{std::move(*form)}, task_id}};
    // An incomplete form is not treated as an invalid event; the screen is redrawn with the form
    // still open.
    if (!commit) {
        return ActiveWorkspaceUpdate::render();
    }
    return ActiveWorkspaceUpdate::complete_schedule_task(task_id, std::move(*commit));
}

ActiveWorkspaceUpdate TasksScreen::edit_journal_text(live_journal_form::AttachedLiveTextEvent event,
                                                     EntryTextField field,
                                                     forms::AutosaveTiming timing) {
    // The attachment tells one attached form from another, so late input for a detached form is
    // dropped quietly instead of being written into the entry now shown.
    if (!journal_form || journal_form->attachment() != event.attachment) {
        // Typed into a form no longer attached.
        return ActiveWorkspaceUpdate::done();
    }
    // Only a real edit clears the failure, and only for its own field: typing in the comments
    // leaves a failed save of the observations on display.
    if (orvella::holds_alternative<live_text::LiveTextContentEvent::Edited>(event.event.value) &&
        text_commit_failure && text_commit_failure->field == field) {
        text_commit_failure.reset();
    }
    auto update = field == EntryTextField::Observations
                      ? journal_form->update_observations(std::move(event.event), timing)
                      : journal_form->update_comments(std::move(event.event), timing);
    return apply_live_journal_form_update_for(journal_form->entry_id(), journal_form->attachment(),
                                              std::move(update));
}

ActiveWorkspaceUpdate TasksScreen::edit_entry_sentiment(
    const TasksScreenEvent::EditEntrySentiment& event) {
    if (!journal_form) {
        return ActiveWorkspaceUpdate::invalid("journal sentiment target is not editable");
    }
    if (journal_form->entry_id() != documents::id::EntryId::from(event.entry_id)) {
        return ActiveWorkspaceUpdate::invalid("journal sentiment targeted another entry");
    }
    // The form takes the value before the commit goes out, so the redraw requested here already
    // shows the new choice.
    journal_form->set_sentiment(event.value);
    auto update = ActiveWorkspaceUpdate::render();
    update.entry_sentiments.push_back(EntrySentimentCommit{journal_form->entry_id(), event.value});
    return update;
}

ActiveWorkspaceUpdate TasksScreen::edit_entry_next_action(
    TasksScreenEvent::EditEntryNextAction event, temporal::date::Date today) {
    const auto entry_id = documents::id::EntryId::from(event.entry_id);
    using I = TasksCommandInput;
    std::optional<workflows::next_action_form::NextActionForm> form;
    if (command_input) {
        if (auto* open = orvella::get_if<I::EntryNextAction>(&command_input->value);
            open != nullptr && open->entry == entry_id) {
            // The form is moved out of the open input, leaving it hollow until command_input is
            // overwritten below. No return may be added between the two for a form taken this way.
            form = std::move(open->form);
        }
    }
    if (!form) {
        using N = EntryNextActionEvent;
        // A name or a date makes sense only once a kind of next action has been chosen, so these
        // edits cannot open a form themselves.
        if (orvella::holds_alternative<N::EditEventName>(event.event.value) ||
            orvella::holds_alternative<N::EditDate>(event.event.value)) {
            return ActiveWorkspaceUpdate::invalid(
                "choose a next action before editing its details");
        }
        form.emplace();
    }
    form->update(std::move(event.event).form_event(), today);
    command_input = I{I::EntryNextAction{std::move(*form), entry_id}};
    return ActiveWorkspaceUpdate::render();
}

// A completion refused before it leaves the screen says why on it, as a refused commit does;
// the journal form stays with what was typed.
ActiveWorkspaceUpdate TasksScreen::refuse_completion(commands::entry::EntryCommandRefusal refusal) {
    // Answers with a redraw rather than an invalid update, and leaves command_input alone, so an
    // open next-action form can be corrected and the completion tried again.
    ORVELLA_LOG_WARN(kTasksScreenTarget, "tasks entry completion refused",
                     {{"failure", commands::entry::to_string(refusal.failure)}});
    change_refusal = TasksChangeRefusal::of_entry(refusal);
    return ActiveWorkspaceUpdate::render();
}

// Builds the completion with the next action chosen for this entry and checks it before any exit
// begins, so a refused completion leaves no pending exit behind.
ActiveWorkspaceUpdate TasksScreen::complete_stored_entry(
    const TasksScreenEvent::CompleteStoredEntry& event, const TasksContext& context) {
    const auto entry_id = documents::id::EntryId::from(event.entry_id);
    // Stays Unchanged unless a next-action form is open for this same entry; a form open for
    // another entry is ignored.
    commands::entry::NextActionChoice choice{commands::entry::NextActionChoice::Unchanged{}};
    if (command_input) {
        if (const auto* open =
                orvella::get_if<TasksCommandInput::EntryNextAction>(&command_input->value);
            open != nullptr && open->entry == entry_id) {
            // A form that was opened but does not resolve blocks the completion, rather than being
            // dropped and the entry completed without the intended step.
            const auto resolved = open->form.resolve(context.today);
            if (!resolved) {
                return refuse_completion(
                    {commands::entry::EntryCommandFailure::NextActionIncomplete, std::nullopt});
            }
            choice = next_action_choice(*resolved);
        }
    }
    commands::entry::CompleteEntryCommand command{std::move(choice), {}, entry_id};
    if (auto checked = command.check_next_action(context.reader); !checked) {
        return refuse_completion({checked.error(), std::nullopt});
    }
    // The entry is completed only once its typed texts are stored.
    return begin_pending_exit(
        PendingTasksExitIntent{PendingTasksExitIntent::CompleteEntry{std::move(command)}});
}

// Changes nothing in the screen itself: the occurrence is resolved and the command is handed on
// with a redraw.
ActiveWorkspaceUpdate TasksScreen::skip_occurrence(const TasksScreenEvent::SkipOccurrence& event,
                                                   const TasksContext& context) {
    const auto occurrence =
        context.reader.resolve_occurrence(documents::id::OccurrenceId::from(event.occurrence_id));
    if (!occurrence) {
        return ActiveWorkspaceUpdate::invalid("tasks skip occurrence target is unavailable");
    }
    auto update = ActiveWorkspaceUpdate::render();
    update.skip_occurrence = commands::date::SkipOccurrenceCommand{*occurrence};
    return update;
}

// Works on the picker that belongs to the section, not on command_input, so the picker stays in
// place after a commit. The occurrence to move is also taken from there, as the event carries only
// the date edit.
ActiveWorkspaceUpdate TasksScreen::edit_action_details_date(
    const TasksScreenEvent::ActionDetails& event, temporal::date::Date today,
    forms::AutosaveTiming timing) {
    if (!section.occurrence_picker) {
        return ActiveWorkspaceUpdate::invalid(
            "tasks action details event arrived with no selected action");
    }
    const auto& date_event =
        orvella::get<TasksActionDetailsScreenEvent::EditDate>(event.event.value).event;
    auto& picker = section.occurrence_picker->picker;
    // The update has to come first, since settles_date judges the picker as the event left it.
    picker.update(date_event, today);
    // With debounced autosave the picker only shows the choice.
    if (timing != forms::AutosaveTiming::Immediate || !settles_date(date_event, picker)) {
        return ActiveWorkspaceUpdate::render();
    }
    const auto date = picker.resolved(today);
    // Unlike the other date edits, a settled choice without a resolved date is logged and redrawn
    // here instead of being rejected.
    if (!date) {
        ORVELLA_LOG_WARN(kTasksScreenTarget, "tasks action date commit had no resolved date");
        return ActiveWorkspaceUpdate::render();
    }
    return ActiveWorkspaceUpdate::reschedule(commands::date::RescheduleOccurrenceCommand{
        *date, section.occurrence_picker->occurrence_id});
}

}  // namespace orvella::workspace_activity::screens::tasks
