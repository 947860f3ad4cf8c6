// The row of one task as the task lists show it, a journal task (record what happened at an
// occurrence) or a schedule task (choose the next action for someone), and the sections and list
// those rows are shown in. Each record keeps its fields in their wire order; a row choice holds
// its row behind a pointer that copies share, so a row kept between renders is listed again
// without copying it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/entries/entry_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/filter/list_pagination.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/filter/task_summary_filter.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/occurrences/occurrence_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/task_details/task_date_command.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/icon.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

using components::command::Command;

struct TaskDueDateViewModel {
    // ISO date text.
    std::string value;
    // Month and day in the locale.
    std::string label;
    // Against today ("Today", "in 3 days").
    std::string relative_label;
    friend bool operator==(const TaskDueDateViewModel&, const TaskDueDateViewModel&) = default;
};

enum class TaskDateKindViewModel : std::uint32_t { Due, Occurrence, Completed };

struct TaskDateViewModel {
    TaskDateKindViewModel kind = TaskDateKindViewModel::Due;
    std::string value;
    std::string label;
    std::string relative_label;
    friend bool operator==(const TaskDateViewModel&, const TaskDateViewModel&) = default;
};

// The completed journal entry whose next step was deferred to a schedule task.
struct ScheduleTaskSourceViewModel {
    std::string entry;
    std::string occurrence;
    std::string action;
    friend bool operator==(const ScheduleTaskSourceViewModel&,
                           const ScheduleTaskSourceViewModel&) = default;
};

struct ScheduleTaskSummaryViewModel {
    std::string id;
    std::string title;
    icon::AppIcon icon = icon::AppIcon::Schedule;
    color::AppColor color = color::AppColor::Schedule;
    std::string due;
    TaskDueDateViewModel due_date;
    TaskDateViewModel date;
    // ISO date text; absent while the task is open.
    std::optional<std::string> completed;
    target::TargetViewModel target;
    Command open;
    // Absent unless exactly one entry was deferred to this task.
    std::optional<ScheduleTaskSourceViewModel> source;
    friend bool operator==(const ScheduleTaskSummaryViewModel&,
                           const ScheduleTaskSummaryViewModel&) = default;
};

struct JournalTaskSummaryViewModel {
    std::string id;
    std::string task_id;
    icon::AppIcon icon = icon::AppIcon::Event;
    color::AppColor color = color::AppColor::Event;
    std::string due;
    TaskDueDateViewModel due_date;
    TaskDateViewModel date;
    // ISO date text; absent while the task is open.
    std::optional<std::string> completed;
    Command open;
    std::optional<Command> edit;
    std::optional<task_details::TaskDateCommandViewModel> defer_task;
    std::optional<task_details::TaskDateCommandViewModel> reschedule;
    std::optional<Command> skip;
    std::optional<actions::ActionDeleteCommandViewModel> delete_command;
    std::optional<actions::ActionEndCommandViewModel> end_command;
    occurrences::OccurrenceSummaryViewModel occurrence;
    std::optional<entries::EntrySummaryViewModel> entry;
    friend bool operator==(const JournalTaskSummaryViewModel&,
                           const JournalTaskSummaryViewModel&) = default;
};

struct TaskSummaryViewModel {
    struct Schedule {
        wire::Shared<ScheduleTaskSummaryViewModel> task;
        friend bool operator==(const Schedule&, const Schedule&) = default;
    };
    struct Journal {
        wire::Shared<JournalTaskSummaryViewModel> task;
        friend bool operator==(const Journal&, const Journal&) = default;
    };
    Variant<Schedule, Journal> value;
    friend bool operator==(const TaskSummaryViewModel&, const TaskSummaryViewModel&) = default;
};

enum class TaskSummarySectionKindViewModel : std::uint32_t { Due, Upcoming, Completed };

struct TaskSummarySectionViewModel {
    TaskSummarySectionKindViewModel kind = TaskSummarySectionKindViewModel::Due;
    std::string title;
    std::vector<TaskSummaryViewModel> tasks;
    // Set together, only on a section without rows.
    std::optional<std::string> empty_title;
    std::optional<std::string> empty_message;
    friend bool operator==(const TaskSummarySectionViewModel&,
                           const TaskSummarySectionViewModel&) = default;
};

struct TaskSummariesViewModel {
    filter::TaskSummaryFilterViewModel filter;
    filter::ListPaginationViewModel pagination;
    // Due, upcoming, completed, as the status filter selects them.
    std::vector<TaskSummarySectionViewModel> sections;
    friend bool operator==(const TaskSummariesViewModel&, const TaskSummariesViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks

ORVELLA_WIRE_ENUM(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskDateKindViewModel,
    "TaskDateKindViewModel", Due, Occurrence, Completed);
ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::task_summaries::tasks::
                      TaskSummarySectionKindViewModel,
                  "TaskSummarySectionKindViewModel", Due, Upcoming, Completed);
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskSummaryViewModel,
    "TaskSummaryViewModel", 2, schedule, journal);
ORVELLA_WIRE_SHARED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                                ScheduleTaskSummaryViewModel);
ORVELLA_WIRE_SHARED_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                                JournalTaskSummaryViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskDueDateViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskDateKindViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskDateViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                         ScheduleTaskSourceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                         ScheduleTaskSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                         JournalTaskSummaryViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                         TaskSummarySectionKindViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::tasks::
                         TaskSummarySectionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::tasks::TaskSummariesViewModel);
