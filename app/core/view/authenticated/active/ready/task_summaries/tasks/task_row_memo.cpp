#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_row_memo.hpp"

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "app/core/domain/workspace/reader.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::tasks {

namespace {

using domain::profile::TaskProfile;
using ::orvella::workspace_activity::screens::tasks::ListedTask;

const avatar::AvatarStatusViewModel& avatar_of(const RowContext& context, const TaskProfile& task) {
    using documents::people::individual::IndividualId;
    if (const auto* contact = get_if<IndividualId::Contact>(&task.individual.individual_id.value)) {
        return context.avatars.contact(contact->id);
    }
    return context.avatars.user;
}

}  // namespace

void TaskRowMemo::start(const RowContext& context) {
    if (today_ != context.today || locale_ != context.locale || scoped_ != context.scoped ||
        zone_ != context.time_zone) {
        kept_.clear();
        today_ = context.today;
        locale_ = context.locale;
        scoped_ = context.scoped;
        zone_ = context.time_zone;
    }
    avatars_changed_ = avatars_ != context.avatars;
    if (avatars_changed_) {
        avatars_ = context.avatars;
    }
}

Result<std::vector<TaskSummaryViewModel>, temporal::error::Error> TaskRowMemo::rows(
    const domain::workspace::WorkspaceReader& reader, const RowContext& context,
    std::span<const ListedTask* const> tasks) {
    std::vector<TaskSummaryViewModel> rows;
    rows.reserve(tasks.size());
    std::optional<std::unordered_map<documents::id::TaskId, Kept, domain::work::IdHash,
                                     domain::work::IdEqual>>
        earlier;
    for (const auto* listed : tasks) {
        const auto& task = *listed->task;
        if (listed->revision == nullptr) {
            auto row = task_summary_view_model(reader, context, task);
            if (!row) {
                return Unexpected(std::move(row).error());
            }
            if (*row) {
                rows.push_back(std::move(**row));
            }
            continue;
        }
        if (listed->slot >= kept_.size()) {
            kept_.resize(listed->slot + 1);
        }
        auto& kept = kept_[listed->slot];
        if (kept.revision != *listed->revision) {
            // A list built again places its tasks anew: the rows are found by task, as they were
            // before this render moved any.
            if (!earlier) {
                earlier.emplace();
                for (const auto& row : kept_) {
                    if (row.schedule) {
                        earlier->emplace(row.schedule->task_id, row);
                    }
                }
            }
            if (const auto found = earlier->find(task.task_id);
                found != earlier->end() && *found->second.schedule == task &&
                found->second.avatar == avatar_of(context, task)) {
                kept = found->second;
                kept.revision = *listed->revision;
            }
        }
        if (kept.revision != *listed->revision ||
            (avatars_changed_ && kept.avatar != avatar_of(context, task))) {
            auto row = task_summary_view_model(reader, context, task);
            if (!row) {
                kept = {};
                return Unexpected(std::move(row).error());
            }
            ++builds_;
            const bool schedule = holds_alternative<domain::profile::TaskProfileDetails::Schedule>(
                task.details.value);
            kept = {*listed->revision, avatar_of(context, task), std::move(*row),
                    schedule ? std::make_shared<const TaskProfile>(task) : nullptr};
        }
        if (kept.row) {
            rows.push_back(*kept.row);
        }
    }
    return rows;
}

}  // namespace orvella::view::authenticated::active::ready::task_summaries::tasks
