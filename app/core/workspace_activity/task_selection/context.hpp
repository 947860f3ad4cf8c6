// The read-only view every tasks computation receives: the workspace reader, the tasks
// projection of the day, today and the time zone. It borrows from the store for the span of one
// call, holding the shared projection only while that call runs.
#pragma once

#include <memory>
#include <utility>

#include "app/core/domain/profile/task.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::task_selection::context {

struct TasksContext {
    const domain::workspace::WorkspaceReader& reader;
    const domain::profile::TaskListSnapshot& tasks;
    temporal::date::Date today;
    const temporal::timezone::Timezone& time_zone;
    // The projection `tasks` belongs to, so values derived from it can be kept while it lives.
    std::shared_ptr<const domain::profile::TasksProfile> projection;

    // Runs `use` once with a context over the store's open document and its tasks projection for
    // `today`, and gives back what it returns.
    template <class Use>
    static decltype(auto) read(const WorkspaceStore& store, temporal::date::Date today,
                               const temporal::timezone::Timezone& time_zone, Use&& use) {
        const auto reader = store.reader();
        const auto profile = store.projections().tasks_profile(today);
        return std::forward<Use>(use)(
            TasksContext{reader, profile->tasks, today, time_zone, profile});
    }
};

}  // namespace orvella::workspace_activity::task_selection::context
