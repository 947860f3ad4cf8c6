// The rows of a tasks section's listed tasks, kept between its renders beside the list they were
// built from: a task's row is built again only when the list read the task's profile anew, when
// its skip command or its individual's avatar changed, or when the day, zone or locale did.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/core/domain/work/id_keys.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_rows.hpp"
#include "app/core/workspace_activity/screens/tasks/task_list_memo.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

class TaskRowMemo final
    : public ::orvella::workspace_activity::screens::tasks::ListedTasksViewCache {
  public:
    // The one the list memo keeps, made on first use.
    static TaskRowMemo& of(::orvella::workspace_activity::screens::tasks::TaskListMemo& memo);

    // Begins a render: drops every row when what all rows are built with changed.
    void start(const RowContext& context);
    // The rows of `tasks` in order, as task_summary_view_models builds them, each reused while it
    // is current. A task without a revision is built every time.
    Result<std::vector<TaskSummaryViewModel>, temporal::error::Error> rows(
        const domain::workspace::WorkspaceReader& reader, const RowContext& context,
        std::span<const ::orvella::workspace_activity::screens::tasks::ListedTask* const> tasks);

    // Forgets the rows of tasks this render did not list, once the rows kept outnumber twice the
    // tasks `keyed`.
    void trim(std::size_t keyed);

    // Rows built, not reused, so far.
    std::uint64_t builds() const { return builds_; }

  private:
    struct Kept {
        std::uint64_t revision = 0;
        // Whether the skip command is offered; none when the occurrence is gone.
        std::optional<bool> skip;
        avatar::AvatarStatusViewModel avatar;
        // Absent for a journal task without its entry, which lists no row.
        std::optional<TaskSummaryViewModel> row;
        std::uint64_t used = 0;
    };

    localization::Locale locale_ = localization::Locale::English;
    std::optional<temporal::date::Date> today_;
    std::optional<temporal::timezone::Timezone> zone_;
    bool scoped_ = false;
    std::uint64_t renders_ = 0;
    std::uint64_t builds_ = 0;
    std::unordered_map<documents::id::TaskId, Kept, domain::work::IdHash, domain::work::IdEqual>
        kept_;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
