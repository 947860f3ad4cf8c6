// The rows of a tasks section's listed tasks, kept between its renders beside the list they were
// built from: a task's row is built again only when the list read the task's profile anew, when
// its individual's avatar changed, or when the day, zone or locale did. Rows are kept by the
// revision the list gave the task's profile: an edit gives a new revision to every task whose
// profile it refreshed (those of the occurrence, action and individual it changed, which is all
// the skip command reads), so a render checks nothing of the rows the edit did not touch. A row is
// found at the list memo's slot of its task, with no hashing. A schedule task's row is built from
// its profile alone: when a new revision brings an equal profile (the list built again after an
// edit that named no scope, such as a contact added), its row stands, wherever it was kept. The
// slot of each schedule task's row is kept beside the rows, so a task new to the list is found to
// have none without gathering every row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_rows.hpp"
#include "app/core/workspace_activity/screens/tasks/task_list_memo.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

class TaskRowMemo {
  public:
    // Begins a render: drops every row when what all rows are built with changed.
    void start(const RowContext& context);
    // The rows of `tasks` in order, as task_summary_view_models builds them, each reused while it
    // is current. A task without a revision is built every time.
    Result<std::vector<TaskSummaryViewModel>, temporal::error::Error> rows(
        const domain::workspace::WorkspaceReader& reader, const RowContext& context,
        std::span<const ::orvella::workspace_activity::screens::tasks::ListedTask* const> tasks);

    // Rows built, not reused, so far.
    std::uint64_t builds() const { return builds_; }

  private:
    struct Kept {
        // The revision the row was built from; none is zero.
        std::uint64_t revision = 0;
        avatar::AvatarStatusViewModel avatar;
        // Absent for a journal task without its entry, which lists no row.
        std::optional<TaskSummaryViewModel> row;
        // A schedule task's profile the row was built from; none for a journal task, whose row
        // also reads the document.
        std::shared_ptr<const domain::profile::TaskProfile> schedule;
    };
    using Replaced = std::unordered_map<documents::id::TaskId, Kept, domain::work::IdHash,
                                        domain::work::IdEqual>;

    // The row kept for the schedule task, at its slot or among those this render replaced.
    const Kept* earlier(const documents::id::TaskId& task, const Replaced& replaced) const;
    // Puts `next` at the slot, the row it held among those this render replaced.
    void replace(std::uint32_t slot, Kept next, Replaced& replaced);

    localization::Locale locale_ = localization::Locale::English;
    std::optional<temporal::date::Date> today_;
    std::optional<temporal::timezone::Timezone> zone_;
    bool scoped_ = false;
    // The avatars the kept rows were checked against: while they stay, no row's avatar changed.
    std::optional<avatar::WorkspaceAvatarStatuses> avatars_;
    bool avatars_changed_ = true;
    std::uint64_t builds_ = 0;
    // By the list memo's slot; at most one row a slot, so what is kept stays within the tasks.
    std::vector<Kept> kept_;
    // The slot of each kept schedule task's row.
    std::unordered_map<documents::id::TaskId, std::uint32_t, domain::work::IdHash,
                       domain::work::IdEqual>
        schedule_slots_;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
