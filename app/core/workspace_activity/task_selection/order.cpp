/*
 * Builds the key a task is sorted by and compares two such keys. Placing the date in the zone can
 * fail, so it happens while the key is built and the comparison needs no error path.
 */
#include "app/core/workspace_activity/task_selection/order.hpp"

namespace orvella::workspace_activity::task_selection::order {

Result<TaskOrderKey, temporal::error::Error> TaskOrderKey::for_task(
    const domain::profile::TaskProfile& task, const temporal::timezone::Timezone& time_zone) {
    auto date = task.date(time_zone);
    if (!date) {
        return Unexpected(std::move(date).error());
    }
    using Details = domain::profile::TaskProfileDetails;
    const auto* journal = orvella::get_if<Details::Journal>(&task.details.value);
    return TaskOrderKey{journal != nullptr ? journal->action.name : task.individual.display_name,
                        documents::id::to_string(task.task_id), *date, journal != nullptr};
}

std::strong_ordering compare(const TaskOrderKey& left, bool left_completed,
                             const TaskOrderKey& right, bool right_completed, bool descending) {
    // Returns before the final reversal, so an open task of 5 May precedes a completed one of 3
    // May in both directions.
    if (left_completed != right_completed) {
        return left_completed ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    // std::string compares its bytes as unsigned values, which is the UTF-8 order.
    auto ordering = left.date <=> right.date;
    if (ordering == 0) {
        ordering = left.journal <=> right.journal;
    }
    if (ordering == 0) {
        ordering = left.name.compare(right.name) <=> 0;
    }
    if (ordering == 0) {
        ordering = left.task_id.compare(right.task_id) <=> 0;
    }
    // Comparing zero with the result swaps less and greater and leaves equal alone.
    return descending ? 0 <=> ordering : ordering;
}

}  // namespace orvella::workspace_activity::task_selection::order
