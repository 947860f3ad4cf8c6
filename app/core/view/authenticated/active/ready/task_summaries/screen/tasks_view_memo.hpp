// What the tasks screen's view keeps between its renders, in the section's list memo so it lives
// as long as the list: the rows of the listed tasks and the scope choices.
#pragma once

#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_scope_choices_memo.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_row_memo.hpp"
#include "app/core/workspace_activity/screens/tasks/task_list_memo.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::screen {

struct TasksViewMemo final : ::orvella::workspace_activity::screens::tasks::ListedTasksViewCache {
    // The one the list memo keeps, made on first use.
    static TasksViewMemo& of(::orvella::workspace_activity::screens::tasks::TaskListMemo& memo);

    tasks::TaskRowMemo rows;
    TasksScopeChoicesMemo scope_choices;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::screen
