// Where a link opens the tasks screen: whose work it lists, its status and owner filters, its
// date bounds and the item to select.
#pragma once

#include <optional>
#include <string>

#include "app/core/workspace_activity/screens/tasks/people_scope.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::screens::tasks {

// ISO date texts.
struct TasksDateRange {
    std::optional<std::string> from;
    std::optional<std::string> to;
    friend bool operator==(const TasksDateRange&, const TasksDateRange&) = default;
};

// Where a link opens a tasks list.
struct TasksDestination {
    PeopleScope scope;
    TasksFilter status = TasksFilter::Open;
    OwnerScope owner = OwnerScope::All;
    TasksDateRange dates;
    std::optional<TasksSelection> selection;

    static TasksDestination for_list(PeopleScope scope, TasksFilter status, OwnerScope owner,
                                     std::optional<temporal::date::Date> from,
                                     std::optional<temporal::date::Date> to);
    TasksDestination with_selection(TasksSelection chosen) &&;

    friend bool operator==(const TasksDestination&, const TasksDestination&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks
