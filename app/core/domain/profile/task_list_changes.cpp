#include "app/core/domain/profile/task_list_changes.hpp"

#include <algorithm>
#include <iterator>

namespace orvella::domain::profile {

namespace {

// Enough for many edits between two readings; a reader further behind derives everything again.
constexpr std::size_t kRecordedTaskLimit = 4096;

}  // namespace

std::optional<TaskListChanges::Since> TaskListChanges::since(std::uint64_t version) const {
    if (version < recorded_after_ || version > version_) {
        return std::nullopt;
    }
    Since changed;
    changed.moved = moved_at_ > version;
    const auto first = std::partition_point(
        recorded_.begin(), recorded_.end(),
        [version](const Recorded& recorded) { return recorded.version <= version; });
    changed.tasks.reserve(static_cast<std::size_t>(recorded_.end() - first));
    std::transform(first, recorded_.end(), std::back_inserter(changed.tasks),
                   [](const Recorded& recorded) { return recorded.task; });
    return changed;
}

void TaskListChanges::record(std::span<const documents::id::TaskId> tasks, bool moved) {
    ++version_;
    if (moved) {
        moved_at_ = version_;
    }
    for (const auto& task : tasks) {
        recorded_.push_back({version_, task});
    }
    if (recorded_.size() > kRecordedTaskLimit) {
        // Forget the older half, whole refreshes at a time.
        auto cut = recorded_.begin() + static_cast<std::ptrdiff_t>(recorded_.size() / 2);
        const std::uint64_t forgotten = std::prev(cut)->version;
        cut = std::partition_point(cut, recorded_.end(), [forgotten](const Recorded& recorded) {
            return recorded.version <= forgotten;
        });
        recorded_.erase(recorded_.begin(), cut);
        recorded_after_ = forgotten;
    }
}

}  // namespace orvella::domain::profile
