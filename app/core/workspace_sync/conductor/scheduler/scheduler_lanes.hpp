// The scheduler's server retry lanes, one per kind of wait: the versions' work, a version pull
// that runs while a push waits in the first, and the picture transfers. A picture that waits for
// the server never holds the versions; a pull goes on beside a waiting push.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/workspace_sync/conductor/scheduler/answered_waits.hpp"
#include "app/core/workspace_sync/conductor/scheduler/server_lane.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task_kind.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

// Where a task runs: the versions' slot (every task but a picture transfer, with its save
// beside) or the pictures'.
enum class Slot : std::uint8_t { Versions, Transfer };

template <class Task>
struct SchedulerLanes {
    using Lane = server_lane::ServerLane<Task>;

    // The lane a failed task's retry waits in: a version pull's goes beside a waiting push.
    Lane& for_retry(Slot slot, tasks::SyncTaskKind kind) {
        if (slot == Slot::Transfer) {
            return transfers;
        }
        return kind == tasks::SyncTaskKind::PullWorkspaceVersions &&
                       (push_waits() || !pulls.is_idle())
                   ? pulls
                   : versions;
    }

    // The lane whose task the timer is armed for; the versions' when none is.
    Lane& for_timer(std::uint64_t task_id) {
        for (auto* lane : {&pulls, &transfers}) {
            const auto* parked = lane->parked();
            if (parked != nullptr && parked->task_id == task_id) {
                return *lane;
            }
        }
        return versions;
    }

    // A versions' retry whose timer fired, the push's first.
    std::optional<server_lane::FiredRetry<Task>> take_fired() {
        if (auto fired = versions.take_fired()) {
            return fired;
        }
        return pulls.take_fired();
    }

    // The retried task of the slot completed or yielded: whichever lane it came from starts
    // afresh.
    void complete_retry(Slot slot) {
        if (slot == Slot::Transfer) {
            transfers.complete_if_retrying();
            return;
        }
        versions.complete_if_retrying();
        pulls.complete_if_retrying();
    }

    // A commit waits in the lane for its next attempt, as long as the server's Retry-After
    // says: the versions the server holds still come in meanwhile, and the push, read again from
    // its stored outbox, carries what they brought. A re-key snapshot push holds the pulls, as
    // the workspace's versions wait for its snapshot.
    bool push_waits() const {
        const auto* parked = versions.parked();
        return parked != nullptr && is_commit(parked->task.kind());
    }

    // No versions' work waits for the server or is retried.
    bool versions_idle() const { return versions.is_idle() && pulls.is_idle(); }
    // A retry waits in a lane or runs: the push's, a pull's beside it, or a picture's.
    bool any_waits() const { return !versions_idle() || !transfers.is_idle(); }

    // Whether the task waits in a lane.
    bool holds(std::uint64_t id) const {
        const auto in_lane = [id](const Lane& lane) {
            const auto* parked = lane.parked();
            return parked != nullptr && parked->task_id == id;
        };
        return in_lane(versions) || in_lane(pulls) || in_lane(transfers);
    }

    // The server answered another request: every retry waiting on a refusal that asked for a
    // wait goes at the next dispatch.
    // Whether a wait ended.
    bool end_waits_on_answer(AnsweredWaits& answered) {
        bool any = false;
        for (auto* lane : {&versions, &pulls, &transfers}) {
            if (auto ended = lane->end_wait_on_answer()) {
                answered.add(ended->first, ended->second);
                any = true;
            }
        }
        return any;
    }

    Lane versions;
    // The retries of a version pull that ran while a push waited in `versions`.
    Lane pulls;
    // The retries of the picture transfers.
    Lane transfers;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
