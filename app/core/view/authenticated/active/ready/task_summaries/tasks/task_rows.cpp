/*
 * Turns task profiles into the rows of the task lists, with their dates, texts and commands.
 * task_summary_view_model picks the builder by the kind of task: a schedule row comes from the
 * profile and the render's context alone, a journal row also asks the reader whether its
 * occurrence can be skipped. The only step here that yields an error is finding the day of a
 * completion in the context's time zone, and that error is passed up unchanged. Commands that act
 * on a row are made from the row itself, so they come after the fields they are given.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_rows.hpp"

#include <utility>

#include "app/core/documents/id.hpp"
#include "app/core/domain/profile/history.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/summary_values.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_format.hpp"
#include "app/core/view/components/date/date_label.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

namespace {

using components::catalog_text;
using components::command::CommandAction;
using domain::profile::TaskEntryHydratedNextActionProfile;
using domain::profile::TaskEntryNextActionStateProfile;
using domain::profile::TaskEntryProfile;
using domain::profile::TaskProfile;
using domain::profile::TaskProfileDetails;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
using ::orvella::workspace_activity::screens::WorkspaceDestination;
using ::orvella::workspace_activity::screens::tasks::TasksSectionEvent;
using ::orvella::workspace_activity::screens::tasks::TasksSelection;
using Error = temporal::error::Error;

// The same three texts as a due date has, with the kind added to tell what the date stands for.
TaskDateViewModel task_date_view_model(TaskDateKindViewModel kind, temporal::date::Date date,
                                       const RowContext& context) {
    auto texts = task_due_date_view_model(date, context.today, context.locale);
    return {kind, std::move(texts.value), std::move(texts.label), std::move(texts.relative_label)};
}

// The occurrence's date, unless the work was done ahead of it: then the day it was done, so that
// completed work is never described as still to come, labelled with the occurrence's own date, so
// that occurrences of one series done ahead on the same day still tell which each one was.
TaskDateViewModel completed_journal_date(temporal::date::Date occurrence,
                                         temporal::date::Date completed_on,
                                         const RowContext& context) {
    // For an occurrence on 20 March completed on 17 March the day is 17 March and the kind
    // Completed; completed on 23 March, it stays 20 March and the kind Occurrence.
    const auto day = domain::profile::work_day(occurrence, completed_on);
    if (day == occurrence) {
        return task_date_view_model(TaskDateKindViewModel::Occurrence, day, context);
    }
    auto date = task_date_view_model(TaskDateKindViewModel::Completed, day, context);
    // Only the label is replaced. The value and the relative label stay those of the day the work
    // was done: in the example above the value is 17 March and the label names 20 March.
    date.label = components::date::month_day_date_label_for_locale(occurrence, context.locale);
    return date;
}

// An open task is a success holding no date, so callers can tell it from a failed conversion. The
// day depends on the zone: 23:30 UTC on 4 May is already 5 May in a zone two hours ahead.
Result<std::optional<temporal::date::Date>, Error> completion_date(
    const std::optional<temporal::time::Instant>& instant, const RowContext& context) {
    if (!instant) {
        return std::optional<temporal::date::Date>{};
    }
    auto date = context.time_zone.date_at(*instant);
    if (!date.has_value()) {
        return Unexpected{date.error()};
    }
    return std::optional(date.value());
}

std::optional<std::string> iso(const std::optional<temporal::date::Date>& date) {
    return date ? std::optional(date->into_iso_string()) : std::nullopt;
}

// An id that is absent stays absent and does not become an empty string.
template <class Id>
std::optional<std::string> id_text(const std::optional<Id>& id) {
    return id ? std::optional(documents::id::to_string(*id)) : std::nullopt;
}

// The profile has a date in any case, but it is passed on only together with an occurrence id, so
// a reference without an occurrence shows no date. The members are filled by position, and the
// first four are all optional texts: swapping two of them would still compile.
entries::EntryNextActionReferenceViewModel reference(
    const TaskEntryHydratedNextActionProfile& next) {
    return {id_text(next.action_id),
            id_text(next.occurrence_id),
            id_text(next.journal_task_id),
            id_text(next.entry_id),
            next.occurrence_id ? std::optional(next.date.into_iso_string()) : std::nullopt,
            next.name,
            next.recurrence ? std::optional(action_recurrence_view_model(*next.recurrence))
                            : std::nullopt};
}

// Maps each state to the view model's matching case, chosen at compile time. The last branch takes
// whatever is not named before it, so a state added to the profile needs a branch of its own or it
// would be shown as NotRequired.
entries::EntryNextActionViewModel next_action(const TaskEntryNextActionStateProfile& state) {
    using Next = entries::EntryNextActionViewModel;
    using State = TaskEntryNextActionStateProfile;
    return orvella::visit(
        [](const auto& value) -> Next {
            using Case = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, State::Missing>) {
                return {Next::Missing{}};
            } else if constexpr (std::is_same_v<Case, State::NewActionDraft>) {
                return {Next::NewActionDraft{value.date.into_iso_string(), value.name}};
            } else if constexpr (std::is_same_v<Case, State::NewAction>) {
                return {Next::NewAction{reference(value.action)}};
            } else if constexpr (std::is_same_v<Case, State::Deferred>) {
                return {Next::Deferred{value.date.into_iso_string(),
                                       id_text(value.schedule_task_id),
                                       documents::id::to_string(value.entry_id)}};
            } else if constexpr (std::is_same_v<Case, State::AlreadyDefined>) {
                return {Next::AlreadyDefined{reference(value.occurrence)}};
            } else if constexpr (std::is_same_v<Case, State::Recurrence>) {
                // With no next occurrence yet, the reference starts empty and carries the
                // recurrence alone. The recurrence is set afterwards from the state itself,
                // replacing the one reference() may have taken from the occurrence.
                auto recurring = value.next_occurrence
                                     ? reference(*value.next_occurrence)
                                     : entries::EntryNextActionReferenceViewModel{};
                recurring.recurrence = action_recurrence_view_model(value.recurrence);
                return {Next::RecurringAction{std::move(recurring)}};
            } else {
                return {Next::NotRequired{}};
            }
        },
        state.value);
}

// Uses the entry's own completion, not the task's. The task id and occurrence summary are copied
// in, so the entry can be shown apart from its row.
Result<entries::EntrySummaryViewModel, Error> entry_summary(
    const TaskEntryProfile& entry, const std::string& task_id,
    const occurrences::OccurrenceSummaryViewModel& occurrence, const RowContext& context) {
    auto completed = completion_date(entry.completed_at, context);
    if (!completed.has_value()) {
        return Unexpected{completed.error()};
    }
    // Status, status text and completed date all follow from this one instant, so a Draft never
    // has a completed date and a Completed entry has one.
    const bool done = entry.completed_at.has_value();
    return entries::EntrySummaryViewModel{
        documents::id::to_string(entry.entry_id),
        {done ? entries::EntrySummaryStatusViewModel::Completed
              : entries::EntrySummaryStatusViewModel::Draft,
         catalog_text(done ? "active.tasks.completed" : "active.tasks.journal.status.draft",
                      context.locale)},
        iso(completed.value()),
        entry.observations,
        entry.sentiment ? std::optional(entries::SentimentValue{
                              *entry.sentiment, sentiment_label(*entry.sentiment, context.locale)})
                        : std::nullopt,
        entry.comments,
        next_action(entry.next_action_state),
        task_id,
        occurrence};
}

TasksSelection task_selection(const TaskProfile& task) {
    return {TasksSelection::Task{domain_identifiers::TaskIdValue::from(task.task_id)}};
}

}  // namespace

// Where the list is scoped, opening a task navigates the workspace to the task's own destination;
// elsewhere it selects the task within the tasks section. Label and action are the same for both,
// so only the event tells them apart.
Command open_task_command(bool scoped, const TasksSelection& task, localization::Locale locale) {
    auto event = scoped
                     ? active_workspace_root_event(ActiveWorkspaceEvent{
                           ActiveWorkspaceEvent::Navigate{{WorkspaceDestination::Task{task}}}})
                     : tasks_section_root_event(TasksSectionEvent{TasksSectionEvent::Select{task}});
    return {catalog_text("active.tasks.open", locale), std::nullopt, CommandAction::OpenTasks,
            std::move(event), true};
}

// Names the occurrence and not its action, although the workflow it opens is for editing the
// action.
Command edit_action_command(const documents::id::OccurrenceId& occurrence,
                            localization::Locale locale) {
    return {catalog_text("active.action.edit_title", locale), icon::AppIcon::Edit,
            CommandAction::EditAction,
            active_workspace_root_event(ActiveWorkspaceEvent{
                ActiveWorkspaceEvent::OpenWorkflow{{ActiveWorkspaceWorkflowOpen::EditAction{
                    domain_identifiers::OccurrenceIdValue::from(occurrence)}}}}),
            true};
}

// The relative label is worked out against `today`, so the result holds for that day only; a kept
// row has to be dropped when the day changes.
TaskDueDateViewModel task_due_date_view_model(temporal::date::Date date, temporal::date::Date today,
                                              localization::Locale locale) {
    return {date.into_iso_string(), components::date::month_day_date_label_for_locale(date, locale),
            components::date::relative_date_label_for_locale(date, today, locale)};
}

// Needs a task whose details are the Journal case and whose entry is present: the entry is
// dereferenced below without a check, which task_summary_view_model makes beforehand. The reader
// may be null; the row then has no skip command and is otherwise complete.
Result<JournalTaskSummaryViewModel, Error> journal_task_summary_view_model_from_snapshot(
    const domain::workspace::WorkspaceReader* reader, const RowContext& context,
    const TaskProfile& task) {
    const auto& journal = get<TaskProfileDetails::Journal>(task.details.value);
    auto completed = completion_date(task.completed_at, context);
    if (!completed.has_value()) {
        return Unexpected{completed.error()};
    }
    JournalTaskSummaryViewModel row;
    row.id = documents::id::to_string(task.task_id);
    // A row is identified by its task, so both ids are the same text.
    row.task_id = row.id;
    row.due = task.due.into_iso_string();
    // Takes the row's task id and due text, which therefore have to be set before it.
    row.occurrence = occurrence_summary_view_model_from_profile(
        context.avatars, journal.occurrence, journal.action, task.individual, row.task_id, row.due,
        context.locale);
    // Given the occurrence summary just built, so that the row and its entry describe the same
    // one.
    auto entry = entry_summary(*journal.entry, row.task_id, row.occurrence, context);
    if (!entry.has_value()) {
        return Unexpected{entry.error()};
    }
    // Any kind other than Commitment is shown as an event.
    const bool commitment = journal.occurrence.kind == actions::ActionKind::Commitment;
    row.icon = commitment ? icon::AppIcon::Commitment : icon::AppIcon::Event;
    row.color = commitment ? color::AppColor::Commitment : color::AppColor::Event;
    // Stays the due date even once the task is completed; `date` below is the one that changes
    // with completion.
    row.due_date = task_due_date_view_model(task.due, context.today, context.locale);
    // An open task shows when it is due. A completed one goes by its occurrence's date, which is a
    // separate value from the task's due date.
    row.date = completed.value()
                   ? completed_journal_date(journal.occurrence.date, *completed.value(), context)
                   : task_date_view_model(TaskDateKindViewModel::Due, task.due, context);
    row.completed = iso(completed.value());
    row.open = open_task_command(context.scoped, task_selection(task), context.locale);
    row.edit = edit_action_command(journal.occurrence_id, context.locale);
    // An occurrence the reader does not hold gets no skip command at all. For one it holds the
    // command is made either way, and whether skipping is possible today is handed to it as a
    // value.
    if (reader && reader->occurrence(journal.occurrence_id)) {
        row.skip = action_details::skip_occurrence_command(
            journal.occurrence_id,
            reader->occurrence_can_skip(journal.occurrence_id, context.today), context.locale);
    }
    row.delete_command = action_delete_command_view_model_from_profile(
        journal.action_id, journal.delete_availability, context.locale);
    row.end_command =
        action_end_command_view_model_from_profile(journal.action_id, journal.end, context.locale);
    row.entry = std::move(entry.value());
    // Last on purpose: this command and the next are given the row as it is now, and would not see
    // a field assigned after them.
    row.defer_task =
        task_details::defer_task_date_command(row, nullptr, context.today, context.locale);
    row.reschedule = task_details::reschedule_occurrence_date_command(row, nullptr, context.today,
                                                                      context.locale);
    return row;
}

// Needs a task whose details are the Schedule case. It takes no reader, which is what lets
// TaskRowMemo keep such a row for as long as its profile, avatar and context stay equal; reading
// the document here would break that reuse.
Result<ScheduleTaskSummaryViewModel, Error> schedule_task_summary_view_model_from_snapshot(
    const RowContext& context, const TaskProfile& task) {
    auto completed = completion_date(task.completed_at, context);
    if (!completed.has_value()) {
        return Unexpected{completed.error()};
    }
    const auto& schedule = get<TaskProfileDetails::Schedule>(task.details.value);
    ScheduleTaskSummaryViewModel row;
    row.id = documents::id::to_string(task.task_id);
    // Comes before the title, which is worded with the target's name.
    row.target = target_view_model_from_summary(context.avatars, task.individual, context.locale);
    row.title = components::catalog_text_with("active.tasks.task.schedule_action", context.locale,
                                              {{"target", row.target.name}});
    row.due = task.due.into_iso_string();
    row.due_date = task_due_date_view_model(task.due, context.today, context.locale);
    // A schedule task has no occurrence date to compare with, so once completed it shows the day
    // it was done, whether early or late.
    row.date =
        completed.value()
            ? task_date_view_model(TaskDateKindViewModel::Completed, *completed.value(), context)
            : task_date_view_model(TaskDateKindViewModel::Due, task.due, context);
    row.completed = iso(completed.value());
    row.open = open_task_command(context.scoped, task_selection(task), context.locale);
    // The three ids are present together or not at all.
    if (schedule.source) {
        row.source =
            ScheduleTaskSourceViewModel{documents::id::to_string(schedule.source->entry_id),
                                        documents::id::to_string(schedule.source->occurrence_id),
                                        documents::id::to_string(schedule.source->action_id)};
    }
    return row;
}

// Has three outcomes: an error, a success without a row, and a success with one. Callers have to
// check both levels before they use the row.
Result<std::optional<TaskSummaryViewModel>, Error> task_summary_view_model(
    const domain::workspace::WorkspaceReader& reader, const RowContext& context,
    const TaskProfile& task) {
    using Row = std::optional<TaskSummaryViewModel>;
    if (get_if<TaskProfileDetails::Schedule>(&task.details.value)) {
        return schedule_task_summary_view_model_from_snapshot(context, task)
            .transform([](ScheduleTaskSummaryViewModel row) {
                return Row{{TaskSummaryViewModel::Schedule{std::move(row)}}};
            });
    }
    // A journal task without its entry lists nothing, and that is no error. The check also keeps
    // the journal builder from dereferencing an absent entry.
    if (!get<TaskProfileDetails::Journal>(task.details.value).entry) {
        return Row{};
    }
    return journal_task_summary_view_model_from_snapshot(&reader, context, task)
        .transform([](JournalTaskSummaryViewModel row) {
            return Row{{TaskSummaryViewModel::Journal{std::move(row)}}};
        });
}

// Keeps the order of `tasks` but can return fewer rows, as tasks that list none are passed over;
// positions in the two lists need not match. The first error ends the work and the rows built so
// far are dropped. With no tasks the result is an empty list.
Result<std::vector<TaskSummaryViewModel>, Error> task_summary_view_models(
    const domain::workspace::WorkspaceReader& reader, const RowContext& context,
    const std::vector<const TaskProfile*>& tasks) {
    std::vector<TaskSummaryViewModel> rows;
    rows.reserve(tasks.size());
    for (const auto* task : tasks) {
        auto row = task_summary_view_model(reader, context, *task);
        if (!row.has_value()) {
            return Unexpected{row.error()};
        }
        if (row.value()) {
            rows.push_back(std::move(*row.value()));
        }
    }
    return rows;
}

// Adds one section or none. With rows, the empty texts are ignored and left out; without rows, the
// section appears only if it has texts to show in their place. A kind with neither is missing from
// `sections`, so a section's position there does not tell its kind.
void push_task_summary_section(std::vector<TaskSummarySectionViewModel>& sections,
                               TaskSummarySectionKindViewModel kind, std::string title,
                               std::vector<TaskSummaryViewModel> rows,
                               std::optional<std::pair<std::string, std::string>> empty_texts) {
    if (!rows.empty()) {
        sections.push_back({kind, std::move(title), std::move(rows), std::nullopt, std::nullopt});
    } else if (empty_texts) {
        sections.push_back({kind,
                            std::move(title),
                            {},
                            std::move(empty_texts->first),
                            std::move(empty_texts->second)});
    }
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
