// The tasks the scheduler sets aside until they come back by themselves: a commit (the parked
// drain) or an asset transfer whose retries ran out, a task the disk refused, and a download of
// an asset the server lacks. At most one drain and one per transfer. Each returns to the queue at
// its timer, at the storage retry, or, when its last answer was a refusal that asked for a wait,
// at the next answer the server gives another request.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/answered_waits.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/scheduler_log.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_kind.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

template <class Task>
class SetAsideTasks {
  public:
    struct Entry {
        Task task;
        // The operation whose retries ran out: its timer brings the task back. None for a task
        // the disk refused, which the storage retry timer brings back, and for a transfer the
        // server lacks, which stays for the session.
        std::optional<SyncTaskResultKind> operation;
        // A transfer's target; a set-aside push blocks the commits carrying its binding.
        std::optional<tasks::AssetTransferTarget> target;
        // Set by its timer, or for a drain whose server retries ran out by the first dispatch
        // after it was set aside: it returns at the next dispatch.
        bool readmit = false;
        // Why the disk refused the task.
        std::optional<effects::storage::StorageFailureKind> refused_by_disk = std::nullopt;
        // Its last answer was a refusal that asked for a wait: the next answer the server gives
        // another request brings it back before its timer.
        bool ends_on_answer = false;
    };

    // Sets the task aside, replacing the one set aside for the same transfer or, without one, of
    // the same kind (one drain, one pull, one per asset). A task the disk refused has no
    // operation: no timer of its own brings it back.
    void put(Task task, std::optional<SyncTaskResultKind> operation,
             std::optional<tasks::AssetTransferTarget> target,
             std::optional<effects::storage::StorageFailureKind> refused_by_disk = std::nullopt,
             bool ends_on_answer = false) {
        const auto kind = task.kind();
        const auto document = task.asset_document_id();
        std::erase_if(entries_, [&target, kind, &document](const Entry& entry) {
            if (entry.target || target) {
                return entry.target == target;
            }
            return is_commit(kind)
                       ? is_commit(entry.task.kind())
                       : entry.task.kind() == kind && entry.task.asset_document_id() == document;
        });
        entries_.push_back({std::move(task), operation, std::move(target), false, refused_by_disk,
                            ends_on_answer});
    }

    // The commit set aside after its retries ran out or the disk refused it.
    Entry* drain() {
        const auto found = std::find_if(entries_.begin(), entries_.end(), is_drain);
        return found != entries_.end() ? &*found : nullptr;
    }
    const Task* drain_task() const {
        const auto found = std::find_if(entries_.begin(), entries_.end(), is_drain);
        return found != entries_.end() ? &found->task : nullptr;
    }

    // The version pull the disk refused, which waits for the storage retry.
    Task* pull() {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [](const Entry& entry) {
            return entry.task.kind() == tasks::SyncTaskKind::PullWorkspaceVersions;
        });
        return found != entries_.end() ? &found->task : nullptr;
    }

    // The timer armed when a task was set aside, while it still is: it returns at the next
    // dispatch.
    bool resume_after_timer(std::uint64_t task_id, SyncTaskResultKind operation) {
        const auto entry =
            std::find_if(entries_.begin(), entries_.end(), [task_id, operation](const Entry& held) {
                return held.task.id() == task_id && held.operation == operation;
            });
        if (entry == entries_.end()) {
            return false;
        }
        ORVELLA_LOG_INFO(scheduler_log_target, "resuming a set-aside task after its timer",
                         {{"task_id", task_id}, {"task", entry->task.task_status().text()}});
        entry->readmit = true;
        return true;
    }

    // A task set aside returns to the queue at the first dispatch after its timer fired; a drain
    // whose server retries ran out also at the second after it was set aside. A transfer waits
    // for its timer: it would only take the lane again while the outage lasts. So does a drain
    // the disk refused: every event dispatches, so counting dispatches retried it every few
    // milliseconds while the disk stayed full.
    // The transfers' slot (`transfers_only`) only takes back the transfers whose time has come.
    void readmit(std::vector<Task>& queue, bool transfers_only) {
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            if (transfers_only && (!entry->target || !entry->readmit)) {
                ++entry;
                continue;
            }
            if (!entry->readmit) {
                entry->readmit = !entry->target && entry->operation;
                ++entry;
                continue;
            }
            ORVELLA_LOG_INFO(scheduler_log_target,
                             entry->target ? "readmitting set-aside asset transfer"
                             : is_commit(entry->task.kind())
                                 ? "readmitting parked upload drain from durable outbox facts"
                                 : "readmitting sync task the disk refused",
                             {{"task_id", entry->task.id()}});
            queue.push_back(std::move(entry->task));
            entry = entries_.erase(entry);
        }
    }

    // The disk may take writes again: every task it refused returns at the next dispatch;
    // `on_readmitted(id, why)` for each.
    template <class OnReadmitted>
    void readmit_refused_by_disk(OnReadmitted on_readmitted) {
        for (auto& entry : entries_) {
            if (entry.refused_by_disk) {
                entry.readmit = true;
                on_readmitted(entry.task.id(), *entry.refused_by_disk);
            }
        }
    }

    // The server answered another request: the tasks whose last answer asked for a wait return
    // at the next dispatch, and their timers are told as late when they come.
    // Whether a task was readmitted.
    bool end_waits_on_answer(AnsweredWaits& answered) {
        bool any = false;
        for (auto& entry : entries_) {
            if (!entry.ends_on_answer || !entry.operation || entry.readmit) {
                continue;
            }
            ORVELLA_LOG_INFO(
                scheduler_log_target,
                "server answered another request; readmitting the set-aside task now",
                {{"task_id", entry.task.id()}, {"task", entry.task.task_status().text()}});
            entry.readmit = true;
            answered.add(entry.task.id(), *entry.operation);
            any = true;
        }
        return any;
    }

    // A set-aside asset push blocks the commits carrying its binding.
    bool blocks(const Task& task) const {
        return std::any_of(entries_.begin(), entries_.end(), [&task](const Entry& entry) {
            return entry.target && task.is_blocked_by_suppressed_asset(*entry.target);
        });
    }

    // A re-key snapshot push the disk refused.
    bool rekey_awaits_disk() const {
        return std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) {
            return entry.refused_by_disk &&
                   entry.task.kind() == tasks::SyncTaskKind::PushWorkspaceRekeySnapshot;
        });
    }

    // A transfer of the asset's set aside for the same target refuses the new one; one for
    // another target is dropped for it.
    bool admits_transfer(const tasks::AssetTransferTarget& target, tasks::SyncTaskKind kind,
                         const api::id::WorkspaceAssetDocumentId& document_id) {
        const auto same = [kind, &document_id](const Entry& entry) {
            return entry.task.kind() == kind && entry.task.asset_document_id() == document_id;
        };
        const auto held = std::find_if(entries_.begin(), entries_.end(), same);
        if (held == entries_.end()) {
            return true;
        }
        if (held->target == target) {
            return false;
        }
        ORVELLA_LOG_INFO(scheduler_log_target, "dropping set-aside asset transfer for a newer one",
                         {{"task_id", held->task.id()}, {"target", tasks::to_string(target)}});
        entries_.erase(held);
        return true;
    }

    // Why the disk refused a task set aside for the storage retry; none while none is.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk() const {
        for (const auto& entry : entries_) {
            if (entry.refused_by_disk) {
                return entry.refused_by_disk;
            }
        }
        return std::nullopt;
    }

    // Whether a task the disk refused is `same`.
    template <class Same>
    bool holds_refused(const Same& same) const {
        return std::any_of(entries_.begin(), entries_.end(), [&same](const Entry& entry) {
            return entry.refused_by_disk && same(entry.task);
        });
    }

    // The transfers that come back by themselves: not those the server lacks.
    std::vector<tasks::AssetTransferTarget> asset_transfers() const {
        std::vector<tasks::AssetTransferTarget> targets;
        for (const auto& entry : entries_) {
            if (entry.target && entry.operation) {
                targets.push_back(*entry.target);
            }
        }
        return targets;
    }

  private:
    static bool is_drain(const Entry& entry) { return is_commit(entry.task.kind()); }

    std::vector<Entry> entries_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
