/*
 * Builds the commands that defer a task, reschedule its occurrence or skip the occurrence,
 * starting from the plain strings a summary row carries. The two date commands share one path:
 * check that the row is open, parse its id, parse its date, choose between the picker being edited
 * and a fresh one, then bind picker events to a tasks screen event. A failure in any of the first
 * three steps yields no command. No state is kept here: an edit in progress arrives through the
 * input and its changes leave as events.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_commands.hpp"

#include <string>
#include <utility>

#include "app/core/documents/id.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "lib/temporal/query.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

namespace {

using components::catalog_text;
using forms::forms::date::date_picker::DatePicker;
using forms::forms::date::date_picker::DatePickerEvent;
using ::orvella::workspace_activity::screens::tasks::TasksCommandInput;
using ::orvella::workspace_activity::screens::tasks::TasksScreenEvent;

// Both date commands pass through this check first, so a row with a completion text or an
// occurrence in any state but Scheduled offers neither.
bool editable(const tasks::JournalTaskSummaryViewModel& row) {
    return !row.completed && row.occurrence.state.value ==
                                 documents::work::occurrence::ShownOccurrenceState::Scheduled;
}

DatePicker fresh_picker(temporal::date::Date date) {
    DatePicker picker;
    picker.choice = date;
    picker.required = true;
    return picker;
}

// The label is set on the finished view because the factory is given just the text for the empty
// choice.
components::date::DatePickerViewModel picker_view(
    const DatePicker& picker, temporal::date::Date today, localization::Locale locale,
    const components::date::DatePickerEventRoute& route) {
    auto view = components::date::DatePickerViewModel::with_none_label(
        picker, today, locale, route, catalog_text("components.date.none", locale));
    view.label = catalog_text("components.date.label", locale);
    return view;
}

}  // namespace

std::optional<temporal::date::Date> read_task_date(const std::string& text,
                                                   temporal::date::Date today) {
    // The strict form goes first because it does not depend on today. With today at 2024-05-01,
    // "2024-05-09" is settled here, while "tomorrow" falls through to the query parser and gives
    // 2024-05-02.
    if (auto date = temporal::date::Date::from_str(text); date.has_value()) {
        return date.value();
    }
    if (auto date = temporal::query::try_parse_date(text, today); date.has_value()) {
        return date.value();
    }
    return std::nullopt;
}

std::optional<TaskDateCommandViewModel> defer_task_date_command(
    const tasks::JournalTaskSummaryViewModel& row, const TasksCommandInput* input,
    temporal::date::Date today, localization::Locale locale) {
    if (!editable(row)) {
        return std::nullopt;
    }
    const auto id = domain_identifiers::TaskIdValue::from_str(row.task_id);
    if (!id.has_value()) {
        return std::nullopt;
    }
    // The due date has to read even when an edit in progress will supply the picker, since this
    // check comes before the input is looked at.
    const auto date = read_task_date(row.due, today);
    if (!date) {
        return std::nullopt;
    }
    const auto task = documents::id::TaskId::from(id.value());
    const auto* edit = input ? get_if<TasksCommandInput::TaskDate>(&input->value) : nullptr;
    // An edit of another task's date is ignored, so a half-made choice cannot appear under the
    // wrong task.
    const DatePicker picker = edit && edit->task == task ? edit->picker : fresh_picker(*date);
    const auto value = id.value();
    // The route captures the identifier by value, so it holds its own copy and does not depend on
    // the row or on this call's locals.
    return TaskDateCommandViewModel{
        catalog_text("active.tasks.journal.defer", locale),
        icon::AppIcon::Reschedule,
        {TaskDateEditRouteViewModel::Task{value.as_str()}},
        picker_view(picker, today, locale, [value](DatePickerEvent event) {
            return tasks_root_event(
                TasksScreenEvent{TasksScreenEvent::EditTaskDate{value, std::move(event)}});
        })};
}

// Works like the defer command but matches the OccurrenceDate input and reads the occurrence's own
// date. For a task due on 10 May with an occurrence on 8 May, a fresh picker opens on the 8th here
// and on the 10th for deferring.
std::optional<TaskDateCommandViewModel> reschedule_occurrence_date_command(
    const tasks::JournalTaskSummaryViewModel& row, const TasksCommandInput* input,
    temporal::date::Date today, localization::Locale locale) {
    if (!editable(row)) {
        return std::nullopt;
    }
    const auto id = domain_identifiers::OccurrenceIdValue::from_str(row.occurrence.id);
    if (!id.has_value()) {
        return std::nullopt;
    }
    const auto date = read_task_date(row.occurrence.date, today);
    if (!date) {
        return std::nullopt;
    }
    const auto occurrence = documents::id::OccurrenceId::from(id.value());
    const auto* edit = input ? get_if<TasksCommandInput::OccurrenceDate>(&input->value) : nullptr;
    const DatePicker picker =
        edit && edit->occurrence == occurrence ? edit->picker : fresh_picker(*date);
    const auto value = id.value();
    return TaskDateCommandViewModel{
        catalog_text("active.tasks.journal.reschedule", locale),
        icon::AppIcon::Reschedule,
        {TaskDateEditRouteViewModel::Occurrence{value.as_str()}},
        picker_view(picker, today, locale, [value](DatePickerEvent event) {
            return tasks_root_event(
                TasksScreenEvent{TasksScreenEvent::EditOccurrenceDate{value, std::move(event)}});
        })};
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details

namespace orvella::view::authenticated::active::ready::task_summaries::action_details {

// The caller decides whether skipping is possible. A refusal removes the command instead of
// disabling it, so a command returned from here is enabled.
std::optional<components::command::Command> skip_occurrence_command(
    const documents::id::OccurrenceId& occurrence, bool can_skip, localization::Locale locale) {
    if (!can_skip) {
        return std::nullopt;
    }
    using ::orvella::workspace_activity::screens::tasks::TasksScreenEvent;
    return components::command::Command{
        components::catalog_text("active.action.skip_occurrence", locale), icon::AppIcon::Skip,
        components::command::CommandAction::SkipOccurrence,
        tasks_root_event(TasksScreenEvent{TasksScreenEvent::SkipOccurrence{
            domain_identifiers::OccurrenceIdValue::from(occurrence)}}),
        true};
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::action_details
