/*
 * Finds the summary row that the current selection points at and expands it into the details shown
 * for that task. A schedule row gets a header, a defer command and a form for creating an action;
 * a journal row gets a header, date commands and, if it has an entry, either a read-only view or
 * an editing form with a complete command. Rows supply identifiers and texts as strings, which are
 * parsed again before they go into an event. Unsaved work comes in through two optional pointers,
 * the command input and the live journal form, and each is used for a row only after its
 * identifier is matched. Nothing is changed here: edits leave as events bound to the parsed
 * identifiers.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_details_builder.hpp"

#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_fields.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/journal_entry_fields.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/catalog/save_refusal_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/live_journal_form.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

namespace {

using components::catalog_text;
using components::command::CommandAction;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::TextContent;
using ::orvella::commands::individual::IndividualTarget;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
using ::orvella::workspace_activity::screens::IndividualScreenSelection;
using ::orvella::workspace_activity::screens::WorkspaceDestination;
using ::orvella::workspace_activity::screens::live_journal_form::LiveJournalForm;
using ::orvella::workspace_activity::screens::tasks::EntryNextActionEvent;
using ::orvella::workspace_activity::screens::tasks::ScheduleTaskEvent;
using ::orvella::workspace_activity::screens::tasks::TasksCommandInput;
using ::orvella::workspace_activity::screens::tasks::TasksScreenEvent;
using ::orvella::workspace_activity::screens::tasks::TasksSelection;
using ::orvella::workspace_activity::workflows::action::ActionForm;
using ::orvella::workspace_activity::workflows::action::ActionFormEvent;
using Sentiment = documents::work::reaction::Sentiment;
using NextAction = entries::EntryNextActionViewModel;

// A schedule row answers to a task selection alone, while a journal row can be picked by its task,
// occurrence, entry or action identifier. Comparison is on the string form, as rows hold strings.
bool matches(const TasksSelection& selection, const tasks::TaskSummaryViewModel& row) {
    if (const auto* schedule = get_if<tasks::TaskSummaryViewModel::Schedule>(&row.value)) {
        const auto* task = get_if<TasksSelection::Task>(&selection.value);
        return task != nullptr && task->id.as_str() == schedule->task->id;
    }
    const auto& journal = *get<tasks::TaskSummaryViewModel::Journal>(row.value).task;
    return orvella::visit(
        [&](const auto& item) {
            using Case = std::decay_t<decltype(item)>;
            // This runs for whichever case is held, so every case of the selection needs an id
            // with as_str.
            const auto& id = item.id.as_str();
            if constexpr (std::is_same_v<Case, TasksSelection::Task>) {
                return journal.task_id == id;
            } else if constexpr (std::is_same_v<Case, TasksSelection::Occurrence>) {
                return journal.occurrence.id == id;
            } else if constexpr (std::is_same_v<Case, TasksSelection::Entry>) {
                // A journal row may have no entry, so its presence is tested before its id is
                // read.
                return journal.entry.has_value() && journal.entry->id == id;
            } else {
                // The remaining case compares the action. If several rows share an action they all
                // match, and the caller's row order decides which one is shown.
                return journal.occurrence.action_id == id;
            }
        },
        selection.value);
}

// The user can be opened without an identifier. A contact needs one that is present and parses;
// otherwise there is no command at all, so the header has no link that leads nowhere.
std::optional<Command> target_open_command(const target::TargetViewModel& target,
                                           localization::Locale locale) {
    const bool contact = target.kind == target::TargetKindViewModel::Contact;
    std::optional<IndividualScreenSelection> selection;
    if (!contact) {
        selection = IndividualScreenSelection{IndividualScreenSelection::User{}};
    } else if (target.id) {
        if (auto id = domain_identifiers::ContactIdValue::from_str(*target.id); id.has_value()) {
            selection = IndividualScreenSelection{IndividualScreenSelection::Contact{id.value()}};
        }
    }
    if (!selection) {
        return std::nullopt;
    }
    return Command{components::catalog_text_with("active.tasks.task.navigate_to", locale,
                                                 {{"target", target.name}}),
                   icon::AppIcon::Account,
                   contact ? CommandAction::NavigateContact : CommandAction::NavigateUser,
                   active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Navigate{
                       {WorkspaceDestination::Individual{std::move(*selection)}}}}),
                   true};
}

// Gives none for a target without an id, which includes the user, for an id that does not parse,
// and for a contact the reader does not find. The header then simply has no group.
std::optional<contact_group::ContactGroupViewModel> target_group(
    const target::TargetViewModel& target, const domain::workspace::WorkspaceReader& reader,
    localization::Locale locale) {
    if (!target.id) {
        return std::nullopt;
    }
    const auto id = domain_identifiers::ContactIdValue::from_str(*target.id);
    if (!id.has_value()) {
        return std::nullopt;
    }
    const auto* contact = reader.contact(documents::id::ContactId::from(id.value()));
    if (contact == nullptr) {
        return std::nullopt;
    }
    return contact_group::contact_group_view_model(
        contact->group, domain::workspace::group_name(reader.document(), contact->group), locale);
}

// The header dates the task as its row does: by its due date while it is open, and once it is
// completed by the row's date, which is never after the completion, so that done work is never
// described as still to come.
TaskHeaderViewModel header_of(const target::TargetViewModel& target, icon::AppIcon icon,
                              color::AppColor color, std::string icon_label, std::string title,
                              const tasks::TaskDateViewModel& date,
                              const std::optional<std::string>& completed,
                              const domain::workspace::WorkspaceReader& reader,
                              localization::Locale locale) {
    TaskHeaderViewModel header;
    header.target = target;
    header.group = target_group(target, reader, locale);
    header.open_target = target_open_command(target, locale);
    header.icon = icon;
    header.color = color;
    header.icon_label = std::move(icon_label);
    header.title = std::move(title);
    // The label must follow the kind of the row's date, because the date shown beside it comes
    // from the same value. A row whose date kind is Completed reads as completed on that date, any
    // other as due.
    header.due_label =
        catalog_text(date.kind == tasks::TaskDateKindViewModel::Completed ? "active.tasks.completed"
                                                                          : "active.tasks.due",
                     locale);
    header.due_date = {date.value, date.label, date.relative_label};
    header.completed = completed;
    header.completed_label = catalog_text("active.tasks.completed", locale);
    return header;
}

// Fills the details in stages and returns early with what is known so far. A completed row stops
// after the header, and an unreadable id leaves out the commands and the form, since their events
// need it. An unreadable due date costs just the defer command.
ScheduleTaskDetailsViewModel schedule_details(const tasks::ScheduleTaskSummaryViewModel& row,
                                              const domain::workspace::WorkspaceReader& reader,
                                              const TasksCommandInput* input,
                                              temporal::date::Date today,
                                              localization::Locale locale) {
    ScheduleTaskDetailsViewModel details;
    details.task = row;
    details.header = header_of(row.target, row.icon, row.color,
                               catalog_text("active.tasks.task.schedule", locale), row.title,
                               row.date, row.completed, reader, locale);
    if (row.completed) {
        return details;
    }
    const auto id = domain_identifiers::TaskIdValue::from_str(row.id);
    const auto due = read_task_date(row.due, today);
    if (!id.has_value()) {
        return details;
    }
    if (due) {
        // A schedule task defers like a journal task: a row reduced to what the command reads.
        tasks::JournalTaskSummaryViewModel dated;
        // The defer command also checks the completion text and the occurrence state, which stay
        // at their defaults here. It is offered only while those defaults pass as open and
        // Scheduled, so changing them in the row type affects schedule tasks too.
        dated.task_id = row.id;
        dated.due = row.due;
        dated.occurrence.date = row.due;
        details.defer_task = defer_task_date_command(dated, input, today, locale);
    }
    const auto task = documents::id::TaskId::from(id.value());
    // The input holds one kind of edit at a time. While it holds a date edit, for example, there
    // is no schedule input and the form below falls back to the blank one.
    const auto* schedule = input ? get_if<TasksCommandInput::ScheduleTask>(&input->value) : nullptr;
    // Input that belongs to another task is dropped, so both the form and the create command below
    // treat this task as untouched.
    if (schedule != nullptr && schedule->task != task) {
        schedule = nullptr;
    }
    // Each form event is wrapped with this task's identifier, copied into the lambda so that the
    // form's routes do not refer to this call's locals.
    const auto wrap = [value = id.value()](ActionFormEvent event) {
        return tasks_root_event(TasksScreenEvent{TasksScreenEvent::EditScheduleTask{
            value, {ScheduleTaskEvent::Form{std::move(event)}}}});
    };
    // Without an input of this task's, the form's defaults: an event of the user's own, no name,
    // no date yet.
    const auto blank = ActionForm::blank({IndividualTarget::User{}});
    details.form = workspace_activity::active::ActionFormViewModel{
        {{{std::nullopt, std::nullopt,
           workspace_activity::active::action_form_view_model_from_values(
               schedule != nullptr ? schedule->input.form : blank, today, locale, wrap)}}}};
    details.instruction = catalog_text("active.tasks.task.schedule_instruction", locale);
    // Without input of this task's own the command is still shown but disabled, even though a
    // blank form is on screen. With input, the form decides against today, so the answer can
    // change when the day does.
    const bool can_create = schedule != nullptr && schedule->input.can_create(today);
    details.create = Command{catalog_text("active.action.create", locale), icon::AppIcon::Complete,
                             CommandAction::SaveAction,
                             tasks_root_event(TasksScreenEvent{TasksScreenEvent::EditScheduleTask{
                                 id.value(), {ScheduleTaskEvent::Create{}}}}),
                             can_create};
    return details;
}

// The default branch covers the neutral sentiment and any value without a case of its own, so a
// newly added sentiment would look neutral until it is given one.
std::pair<icon::AppIcon, color::AppColor> sentiment_look(Sentiment sentiment) {
    switch (sentiment) {
        case Sentiment::Negative:
            return {icon::AppIcon::SentimentNegative, color::AppColor::SentimentNegative};
        case Sentiment::Positive:
            return {icon::AppIcon::SentimentPositive, color::AppColor::SentimentPositive};
        default:
            return {icon::AppIcon::SentimentNeutral, color::AppColor::SentimentNeutral};
    }
}

// Decides whether the entry's next action is settled enough to complete the entry. A missing one
// needs a valid form in progress for this same entry; a draft needs a title and a readable date; a
// deferral needs a readable date; an already defined one needs an occurrence id that parses.
// NewAction refuses, and the remaining cases need nothing more.
bool next_action_allows_completion(const NextAction& next, const std::string& entry_id,
                                   const TasksCommandInput* input, temporal::date::Date today) {
    return orvella::visit(
        [&](const auto& value) {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, NextAction::Missing>) {
                const auto* edit =
                    input ? get_if<TasksCommandInput::EntryNextAction>(&input->value) : nullptr;
                return edit != nullptr && documents::id::to_string(edit->entry) == entry_id &&
                       edit->form.is_valid(today);
            } else if constexpr (std::is_same_v<Case, NextAction::NewActionDraft>) {
                // A draft titled "Call back" dated "tomorrow" passes, since the date may be any
                // text read_task_date accepts. The same draft with an empty title or an unreadable
                // date does not.
                return !value.title.empty() && read_task_date(value.date, today).has_value();
            } else if constexpr (std::is_same_v<Case, NextAction::NewAction>) {
                return false;
            } else if constexpr (std::is_same_v<Case, NextAction::Deferred>) {
                return read_task_date(value.date, today).has_value();
            } else if constexpr (std::is_same_v<Case, NextAction::AlreadyDefined>) {
                return value.reference.occurrence_id.has_value() &&
                       domain_identifiers::OccurrenceIdValue::from_str(
                           *value.reference.occurrence_id)
                           .has_value();
            } else {
                return true;
            }
        },
        next.value);
}

// Narrows the live form to the given entry, giving null when there is no form or it belongs to
// another entry. Callers can then treat a non-null result as this entry's unsaved state.
const LiveJournalForm* form_of(const LiveJournalForm* journal, const std::string& entry_id) {
    return journal != nullptr && documents::id::to_string(journal->entry_id()) == entry_id
               ? journal
               : nullptr;
}

// A live text the workspace refused says so under its field: the person would otherwise take the
// text on screen for stored. The field's next edit or retry clears it.
void mark_refused_texts(const LiveJournalForm& form, std::vector<FormFieldViewModel>& fields,
                        localization::Locale locale) {
    for (auto& field : fields) {
        auto* text = get_if<FormFieldViewModel::Text>(&field.value);
        if (text == nullptr) {
            continue;
        }
        // Only observations and comments have a live text to ask about. Other text fields give
        // null here and are left as they are.
        const auto* live = text->field.id == FormFieldId::Observations ? &form.observations_text()
                           : text->field.id == FormFieldId::Comments   ? &form.comments_text()
                                                                       : nullptr;
        if (live == nullptr || !live->is_rejected()) {
            continue;
        }
        // A text the disk refused is stored by itself once the disk takes writes: the reason
        // says what to free, not to type again.
        text->field.error = live->unsaved_reason()
                                ? components::save_refusal_text(*live->unsaved_reason(), locale)
                                : catalog_text("active.tasks.journal.not_saved", locale);
    }
}

// The date commands and the header are filled for every row, and the rest depends on the entry.
// With no entry the details end there, a completed entry adds a read-only view, and any other
// status adds the editing form and its complete command.
JournalTaskDetailsViewModel journal_details(const tasks::JournalTaskSummaryViewModel& row,
                                            const domain::workspace::WorkspaceReader& reader,
                                            const TasksCommandInput* input,
                                            const LiveJournalForm* journal,
                                            temporal::date::Date today,
                                            localization::Locale locale) {
    JournalTaskDetailsViewModel details;
    details.task = row;
    details.defer_task = defer_task_date_command(row, input, today, locale);
    details.reschedule = reschedule_occurrence_date_command(row, input, today, locale);
    const auto& occurrence = row.occurrence;
    details.header = header_of(occurrence.target, row.icon, row.color, occurrence.kind.label,
                               occurrence.title, row.date, row.completed, reader, locale);
    // Both conditions are needed: an action of another kind owned by the other side gets no
    // ownership label, nor does a commitment with a different owner.
    if (occurrence.kind.value == actions::ActionKind::Commitment &&
        occurrence.owner.value == actions::Owner::Theirs) {
        details.header.ownership_label = catalog_text("active.tasks.task.theirs", locale);
    }
    if (occurrence.action.recurrence) {
        details.header.recurrence = TaskHeaderRecurrenceViewModel{
            icon::AppIcon::Repeating, occurrence.action.recurrence->repeats};
    }
    if (!row.entry) {
        return details;
    }
    const auto& entry = *row.entry;
    const auto entry_id = domain_identifiers::EntryIdValue::from_str(entry.id);
    // A completed entry is shown from its stored values alone; the live form is not consulted, so
    // unsaved text cannot show up as part of a finished record.
    if (entry.status.value == entries::EntrySummaryStatusViewModel::Completed) {
        CompletedJournalEntryViewModel viewing;
        viewing.observations_label =
            catalog_text("active.tasks.journal.observations_label", locale);
        viewing.observations = entry.observations.value_or("");
        viewing.sentiment_label = catalog_text("active.tasks.journal.sentiment_label", locale);
        // Without a stored sentiment the label set above still appears, while the sentiment's
        // text, icon and color keep their defaults.
        if (entry.sentiment) {
            viewing.sentiment = entry.sentiment->label;
            const auto [sentiment_icon, sentiment_color] = sentiment_look(entry.sentiment->value);
            viewing.sentiment_icon = sentiment_icon;
            viewing.sentiment_color = sentiment_color;
        }
        viewing.comments_label = catalog_text("active.tasks.journal.comments_label", locale);
        viewing.comments = entry.comments.value_or("");
        // The command is present in either case. When the entry id does not parse there is nothing
        // to open, so it carries TimeChanged as its event and is disabled; the two id checks have
        // to stay in step.
        viewing.edit = Command{
            catalog_text("active.tasks.journal.edit", locale), icon::AppIcon::Edit,
            CommandAction::EditEntry,
            entry_id.has_value()
                ? active_workspace_root_event(
                      ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{
                          {ActiveWorkspaceWorkflowOpen::EditCompletedEntry{entry_id.value()}}}})
                : model::Event{model::Event::TimeChanged{}},
            entry_id.has_value()};
        details.entry_details =
            JournalEntryDetailsViewModel{JournalEntryDetailsViewModel::Viewing{std::move(viewing)}};
        return details;
    }
    details.instruction = catalog_text("active.tasks.task.journal_instruction", locale);
    const auto* form = form_of(journal, entry.id);
    // The order matters, as the form is tested for null before it is asked anything. A live form
    // is required: an entry whose stored texts are complete but which has no form open is not
    // ready. A ready form with a deferred next action dated "soon", if that does not read as a
    // date, is not ready either.
    const bool ready = entry_id.has_value() && form != nullptr && form->is_ready_for_completion() &&
                       next_action_allows_completion(entry.next_action, entry.id, input, today);
    Command complete{catalog_text("active.tasks.journal.complete", locale), icon::AppIcon::Complete,
                     CommandAction::CompleteTask,
                     entry_id.has_value()
                         ? tasks_root_event(TasksScreenEvent{
                               TasksScreenEvent::CompleteStoredEntry{entry_id.value()}})
                         : model::Event{model::Event::TimeChanged{}},
                     ready};
    // The whole journal pointer is passed on rather than the narrowed form, because the function
    // called does the same narrowing by entry id itself.
    details.entry_details = JournalEntryDetailsViewModel{
        JournalEntryDetailsViewModel::Editing{JournalEntryEditingViewModel{
            journal_entry_form_view_model(entry, journal, input, today, locale),
            {JournalEntryEditingTransitionViewModel::Complete{std::move(complete)}}}}};
    return details;
}

}  // namespace

// Builds the form from the live journal form when it belongs to this entry, else from the stored
// entry. The choice is made once for all values, so live and stored texts are not mixed. A section
// for the next action follows only when that action is missing.
JournalEntryFormViewModel journal_entry_form_view_model(const entries::EntrySummaryViewModel& entry,
                                                        const LiveJournalForm* journal,
                                                        const TasksCommandInput* input,
                                                        temporal::date::Date today,
                                                        localization::Locale locale) {
    const auto* form = form_of(journal, entry.id);
    const auto entry_id = domain_identifiers::EntryIdValue::from_str(entry.id);
    // Stored text is wrapped with System as its source, and absent text becomes an empty string,
    // so both origins reach the fields as the same type.
    const auto stored = [](const std::optional<std::string>& text) {
        return TextContent{text.value_or(""), forms::forms::text::content::ContentSource::System};
    };
    // With a live form its sentiment is taken as it stands, without falling back to the entry's
    // stored one. The stored value counts only when there is no form.
    const std::optional<Sentiment> sentiment =
        form ? form->sentiment()
             : (entry.sentiment ? std::optional(entry.sentiment->value) : std::nullopt);
    components::form::FormViewModel schema{
        {{std::nullopt, std::nullopt,
          workspace_activity::active::journal_entry_fields(
              form ? form->observations() : stored(entry.observations), sentiment,
              form ? form->comments() : stored(entry.comments), locale,
              [&entry_id](Sentiment value) -> std::optional<model::Event> {
                  // With an unreadable entry id a sentiment has no event to send, so none is
                  // given. The id is captured by reference, which requires this callback to be
                  // called only while this function is running.
                  if (!entry_id.has_value()) {
                      return std::nullopt;
                  }
                  return tasks_root_event(TasksScreenEvent{
                      TasksScreenEvent::EditEntrySentiment{entry_id.value(), value}});
              })}}};
    // This runs while the journal fields are the sole section, so front() is that section. The
    // texts being checked exist only in a live form; stored texts have no refusal to report.
    if (form != nullptr) {
        mark_refused_texts(*form, schema.sections.front().fields, locale);
    }
    if (get_if<NextAction::Missing>(&entry.next_action.value) && entry_id.has_value()) {
        const auto* edit =
            input ? get_if<TasksCommandInput::EntryNextAction>(&input->value) : nullptr;
        // A next action being edited for another entry is not shown here; null is passed below
        // instead and the section starts without a form in progress.
        const bool own = edit != nullptr && documents::id::to_string(edit->entry) == entry.id;
        const auto value = entry_id.value();
        // Every next-action event goes through this one route, which keeps its own copy of the
        // entry id. The date callback below copies the route in turn, so neither depends on this
        // call's locals.
        const auto route = [value](EntryNextActionEvent event) {
            return tasks_root_event(
                TasksScreenEvent{TasksScreenEvent::EditEntryNextAction{value, std::move(event)}});
        };
        auto next = workspace_activity::next_action_form::next_action_form_view_model(
            own ? &edit->form : nullptr, route({EntryNextActionEvent::ChooseEvent{}}),
            route({EntryNextActionEvent::ChooseDefer{}}), today, locale,
            [route](DatePickerEvent event) {
                return route({EntryNextActionEvent::EditDate{std::move(event)}});
            });
        schema.sections.push_back({std::nullopt, std::nullopt,
                                   workspace_activity::next_action_form::next_action_form_fields(
                                       std::move(next), locale)});
    }
    // The attachment is known only to the live form, so it is absent when the entry is shown from
    // storage. The schema is moved out last, after both sections are in place.
    return {entry.id, form ? std::optional(form->attachment()) : std::nullopt, std::move(schema)};
}

// The selection is looked up among the summaries, not in the workspace, so a selected task that
// has no row there gives none. The first match in section order wins and the search stops.
std::optional<TaskDetailsViewModel> task_details_view_model(
    const domain::workspace::WorkspaceReader& reader,
    const tasks::TaskSummariesViewModel& summaries, const TasksSelection* selection,
    const TasksCommandInput* input, const LiveJournalForm* journal, temporal::date::Date today,
    localization::Locale locale) {
    if (selection == nullptr) {
        return std::nullopt;
    }
    for (const auto& section : summaries.sections) {
        for (const auto& row : section.tasks) {
            if (!matches(*selection, row)) {
                continue;
            }
            if (const auto* schedule = get_if<tasks::TaskSummaryViewModel::Schedule>(&row.value)) {
                return TaskDetailsViewModel{TaskDetailsViewModel::Schedule{
                    schedule_details(*schedule->task, reader, input, today, locale)}};
            }
            // A row that is not a schedule is taken to be a journal row, as in matches. A third
            // kind of row would have to be handled in both places before this get.
            return TaskDetailsViewModel{TaskDetailsViewModel::Journal{
                journal_details(*get<tasks::TaskSummaryViewModel::Journal>(row.value).task, reader,
                                input, journal, today, locale)}};
        }
    }
    return std::nullopt;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details
