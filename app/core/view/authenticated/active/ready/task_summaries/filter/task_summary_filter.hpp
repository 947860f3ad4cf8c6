// The filters a task list is shown with, echoed back to the shell: status, kind, owner, date
// range, sentiment, search and the requested page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/documents/work/work_wire.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/filter/list_pagination.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::filter {

enum class TaskSummaryStatusFilterViewModel : std::uint32_t { Open, Completed, All };

struct TaskSummaryFilterViewModel {
    TaskSummaryStatusFilterViewModel status = TaskSummaryStatusFilterViewModel::Open;
    ::orvella::workspace_activity::screens::tasks::TaskKindFilter kind =
        ::orvella::workspace_activity::screens::tasks::TaskKindFilter::All;
    // Absent when every owner's tasks are listed.
    std::optional<documents::work::action_kind::Owner> owner;
    std::optional<::orvella::workspace_activity::screens::tasks::DateRangeFilterValue> date_range;
    std::optional<documents::work::reaction::Sentiment> sentiment;
    std::optional<std::string> search;
    // The requested offset and limit; no total here.
    ListPaginationViewModel pagination;
    friend bool operator==(const TaskSummaryFilterViewModel&,
                           const TaskSummaryFilterViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::filter

ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::task_summaries::filter::
                      TaskSummaryStatusFilterViewModel,
                  "TaskSummaryStatusFilterViewModel", Open, Completed, All);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::filter::
                         TaskSummaryStatusFilterViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::filter::
                         TaskSummaryFilterViewModel);
