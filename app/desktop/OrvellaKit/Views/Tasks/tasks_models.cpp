/*
 * Reads a task summary that holds either a journal or a schedule task, and searches the sections
 * that list such tasks. The readers ask for the journal summary first and take the schedule
 * summary when that is null, so a task must hold one of the two. The references and pointers
 * returned lead into the model passed in and last no longer than it does. Nothing here keeps
 * state, so calls need no order.
 */
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"

namespace orvella::kit::tasks {

namespace {

// Reads the same field of whichever summary the task holds.
template <class Read>
decltype(auto) either(const TaskSummaryModel& task, Read read) {
    if (const auto* journal = journal_summary(task)) {
        return read(*journal);
    }
    // Dereferenced unchecked: schedule_summary is null for a task that is not a schedule, and the
    // test above has ruled out only the journal.
    return read(*schedule_summary(task));
}

}  // namespace

const std::string& task_identifier(const TaskSummaryModel& task) {
    // The spelled-out reference type matters: with a plain auto return the lambda would copy the
    // string, and the reference handed out would be to a dead temporary.
    return either(task, [](const auto& summary) -> const std::string& { return summary.id; });
}

const std::string& task_title(const TaskSummaryModel& task) {
    // The journal keeps its title inside its occurrence and the schedule at its top level, so
    // `either`, which reads one path for both, does not fit.
    if (const auto* journal = journal_summary(task)) {
        return journal->occurrence.title;
    }
    return schedule_summary(task)->title;
}

const std::string& task_target_name(const TaskSummaryModel& task) {
    if (const auto* journal = journal_summary(task)) {
        return journal->occurrence.target.name;
    }
    return schedule_summary(task)->target.name;
}

const task_models::tasks::TaskDateViewModel& task_date(const TaskSummaryModel& task) {
    return either(task, [](const auto& summary) -> const task_models::tasks::TaskDateViewModel& {
        return summary.date;
    });
}

view::icon::AppIcon task_icon(const TaskSummaryModel& task) {
    return either(task, [](const auto& summary) { return summary.icon; });
}

view::color::AppColor task_color(const TaskSummaryModel& task) {
    return either(task, [](const auto& summary) { return summary.color; });
}

const Command& task_open(const TaskSummaryModel& task) {
    return either(task, [](const auto& summary) -> const Command& { return summary.open; });
}

const std::string* task_recurrence(const TaskSummaryModel& task) {
    const auto* journal = journal_summary(task);
    if (journal == nullptr || !journal->occurrence.action.recurrence) {
        return nullptr;
    }
    return &journal->occurrence.action.recurrence->repeats;
}

bool summaries_empty(const SummariesModel& summaries) {
    for (const auto& section : summaries.sections) {
        if (!section.tasks.empty()) {
            return false;
        }
    }
    return true;
}

const TaskSummaryModel* find_task(const SummariesModel& summaries, const std::string& id) {
    for (const auto& section : summaries.sections) {
        for (const auto& task : section.tasks) {
            if (task_identifier(task) == id) {
                return &task;
            }
        }
    }
    return nullptr;
}

std::string_view section_name(SectionKind kind) {
    switch (kind) {
        case SectionKind::Due:
            return "due";
        case SectionKind::Upcoming:
            return "upcoming";
        case SectionKind::Completed:
            return "completed";
    }
    // Reached only by a value outside the three enumerators, which then reads as due.
    return "due";
}

std::string task_row_identifier(SectionKind section, const TaskSummaryModel& task) {
    std::string task_id;
    // Stays "-" for a schedule task and for a journal task without an entry: schedule s5 in the
    // due section gives "tasks.row.due.s5.-".
    std::string entry = "-";
    if (const auto* journal = journal_summary(task)) {
        task_id = journal->task_id;
        if (journal->entry) {
            entry = journal->entry->id;
        }
    } else {
        task_id = schedule_summary(task)->id;
    }
    return "tasks.row." + std::string(section_name(section)) + "." + task_id + "." + entry;
}

}  // namespace orvella::kit::tasks
