/*
 * Each refresh gets a version number, and its changes are appended under it, which keeps both
 * records sorted by version. Readers ask for what came after their version and replay the moves to
 * find where a profile went. Old refreshes are dropped together from both records.
 */
#include "app/core/domain/profile/task_list_changes.hpp"

#include <algorithm>
#include <iterator>

namespace orvella::domain::profile {

namespace {

// Enough for many edits between two readings; a reader further behind derives everything again.
constexpr std::size_t kRecordedTaskLimit = 4096;

template <class Change, class Recorded>
std::vector<Change> recorded_after(const std::vector<Recorded>& recorded, std::uint64_t version) {
    // Binary search works only because versions never decrease along the vector.
    const auto first =
        std::partition_point(recorded.begin(), recorded.end(),
                             [version](const Recorded& item) { return item.version <= version; });
    std::vector<Change> changes;
    changes.reserve(static_cast<std::size_t>(recorded.end() - first));
    std::transform(first, recorded.end(), std::back_inserter(changes),
                   [](const Recorded& item) { return item.change; });
    return changes;
}

template <class Recorded>
void forget_until(std::vector<Recorded>& recorded, std::uint64_t version) {
    recorded.erase(recorded.begin(), std::partition_point(recorded.begin(), recorded.end(),
                                                          [version](const Recorded& item) {
                                                              return item.version <= version;
                                                          }));
}

}  // namespace

std::optional<TaskListChanges::Since> TaskListChanges::since(std::uint64_t version) const {
    // A version equal to recorded_after_ still works, since everything after it is kept; one above
    // version_ was never issued.
    if (version < recorded_after_ || version > version_) {
        return std::nullopt;
    }
    return Since{recorded_after<documents::id::TaskId>(tasks_, version),
                 recorded_after<Shift>(shifts_, version)};
}

void TaskListChanges::record(std::span<const documents::id::TaskId> tasks,
                             std::span<const Shift> shifts) {
    // Incremented first, so a refresh that touched nothing still counts.
    ++version_;
    for (const auto& task : tasks) {
        tasks_.push_back({version_, task});
    }
    for (const auto& shift : shifts) {
        shifts_.push_back({version_, shift});
    }
    if (tasks_.size() > kRecordedTaskLimit) {
        // Forget the older half, whole refreshes at a time.
        const std::uint64_t forgotten = tasks_[tasks_.size() / 2].version;
        forget_until(tasks_, forgotten);
        forget_until(shifts_, forgotten);
        recorded_after_ = forgotten;
    }
}

std::optional<std::size_t> shifted(std::uint8_t list, std::size_t index,
                                   std::span<const TaskListChanges::Shift> shifts) {
    for (const auto& shift : shifts) {
        // Only places at or after the shift move.
        if (shift.list != list || index < shift.at) {
            continue;
        }
        // Starting at 5, an insertion at 2 gives 6, and a removal at 6 then yields none.
        if (shift.inserted) {
            ++index;
        } else if (index == shift.at) {
            return std::nullopt;
        } else {
            --index;
        }
    }
    return index;
}

}  // namespace orvella::domain::profile
