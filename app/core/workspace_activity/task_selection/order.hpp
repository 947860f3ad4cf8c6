// The order of task lists and the search test of their search box.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "app/core/domain/profile/task.hpp"

namespace orvella::workspace_activity::task_selection::order {

struct TaskOrderKey {
    // The action's name for a journal task, the individual's display name for a schedule task.
    std::string name;
    std::string task_id;
    temporal::date::Date date;
    bool journal = false;

    // The error of TaskProfile::date when the task's date cannot be placed in the zone.
    static Result<TaskOrderKey, temporal::error::Error> for_task(
        const domain::profile::TaskProfile& task, const temporal::timezone::Timezone& time_zone);

    friend bool operator==(const TaskOrderKey&, const TaskOrderKey&) = default;
};

// Open before completed in either direction; then date, schedule before journal, name and id
// text (bytes), all reversed when descending.
std::strong_ordering compare(const TaskOrderKey& left, bool left_completed,
                             const TaskOrderKey& right, bool right_completed, bool descending);

}  // namespace orvella::workspace_activity::task_selection::order
