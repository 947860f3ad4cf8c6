// What the tasks screen's tests share: commands and choices whose events tell them apart, journal
// and schedule task summaries, sections, date pickers and the details of a journal task.
#pragma once

#include <string>
#include <vector>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/tests/sidebar_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks::testing {

using sidebar::testing::contact_id;
using view::components::command::CommandAction;

// An event of its own for each number.
inline wire::Boxed<model::Event> numbered_event(int number) {
    return sidebar::testing::opens_contact(contact_id(number)).event;
}
inline app::Event sent_event(int number) {
    return *root_event(numbered_event(number));
}

inline Command numbered_command(std::string label, int number, bool enabled = true,
                                CommandAction action = CommandAction::Proceed) {
    return {std::move(label), std::nullopt, action, numbered_event(number), enabled};
}

// "Tomorrow" selected, "No date", and the custom date option; the custom workflow open when a
// value is given.
inline view::components::date::DatePickerViewModel date_picker(
    int first_event, std::optional<std::string> custom = std::nullopt) {
    view::components::date::DatePickerViewModel picker;
    picker.label = "Date";
    picker.options = {{"none", "No date", false, numbered_event(first_event)},
                      {"offset.1-day", "Tomorrow", true, numbered_event(first_event + 1)},
                      {"custom", "Custom…", false, numbered_event(first_event + 2)}};
    if (custom) {
        picker.custom = view::components::date::CustomDateWorkflowViewModel{
            "Choose a date", *custom, numbered_command("Done", first_event + 3),
            numbered_command("Cancel", first_event + 4)};
    }
    return picker;
}

inline DateCommandModel defer_command(const std::string& task_id, int first_event) {
    using Route = task_models::task_details::TaskDateEditRouteViewModel;
    return {
        "Defer", view::icon::AppIcon::Reschedule, {Route::Task{task_id}}, date_picker(first_event)};
}

inline task_models::target::TargetViewModel target(std::string name) {
    return {
        task_models::target::TargetKindViewModel::Contact, contact_id(900), std::move(name), {}};
}

// A journal task numbered n: summary "j<n>", task "<uuid n>", title "Check in <n>"; its open
// command sends event n, its edit 100+n, its delete 200+n, its skip 300+n.
inline JournalSummaryModel journal(int n, std::string name, bool commands = true) {
    JournalSummaryModel task;
    task.id = "j" + std::to_string(n);
    task.task_id = contact_id(n);
    task.occurrence.id = contact_id(500 + n);
    task.occurrence.title = "Check in " + std::to_string(n);
    task.occurrence.target = target(std::move(name));
    task.date = {task_models::tasks::TaskDateKindViewModel::Due,
                 "2025-03-0" + std::to_string(n % 9 + 1), "Mar " + std::to_string(n % 9 + 1),
                 "Today"};
    task.open = numbered_command("Open", n, true, CommandAction::OpenTasks);
    if (commands) {
        task.edit = numbered_command("Edit", 100 + n);
        task.delete_command = task_models::actions::ActionDeleteCommandViewModel{
            numbered_command("Delete", 200 + n), "Delete?", std::nullopt, std::nullopt,
            std::nullopt};
        task.skip = numbered_command("Skip", 300 + n);
        task.defer_task = defer_command(task.task_id, 400 + 10 * n);
    }
    return task;
}

inline ScheduleSummaryModel schedule(int n, std::string name) {
    ScheduleSummaryModel task;
    task.id = "s" + std::to_string(n);
    task.title = "Plan the next step";
    task.target = target(std::move(name));
    task.date = {task_models::tasks::TaskDateKindViewModel::Due, "2025-03-01", "Mar 1", "Today"};
    task.open = numbered_command("Open", n, true, CommandAction::OpenTasks);
    return task;
}

inline TaskSummaryModel summary(JournalSummaryModel task) {
    return {TaskSummaryModel::Journal{std::move(task)}};
}
inline TaskSummaryModel summary(ScheduleSummaryModel task) {
    return {TaskSummaryModel::Schedule{std::move(task)}};
}

inline SectionModel section(SectionKind kind, std::vector<TaskSummaryModel> tasks) {
    const char* titles[] = {"Due", "Upcoming", "Completed"};
    return {kind, titles[static_cast<int>(kind)], std::move(tasks), std::nullopt, std::nullopt};
}

inline SummariesModel summaries(std::vector<SectionModel> sections) {
    SummariesModel model;
    model.sections = std::move(sections);
    return model;
}

}  // namespace orvella::kit::tasks::testing
