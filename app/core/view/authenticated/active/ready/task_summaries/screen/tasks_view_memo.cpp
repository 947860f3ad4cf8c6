/*
 * Finds the view's memo in the slot the list memo lends, filling the slot when it is empty or
 * holds another type.
 */
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_view_memo.hpp"

#include <memory>

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

TasksViewMemo& TasksViewMemo::of(
    ::orvella::workspace_activity::screens::tasks::TaskListMemo& memo) {
    auto& cache = memo.view_cache();
    if (auto* kept = dynamic_cast<TasksViewMemo*>(cache.get())) {
        return *kept;
    }
    // The assignment destroys whatever the slot held, so references into that end here.
    cache = std::make_unique<TasksViewMemo>();
    return static_cast<TasksViewMemo&>(*cache);
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
