// The retries whose wait a server answer ended before their timers came: such a timer, when it
// comes, changes nothing and is logged as late rather than as stale.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/scheduler_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

class AnsweredWaits {
  public:
    void add(std::uint64_t task_id, SyncTaskResultKind operation) {
        waits_.emplace_back(task_id, operation);
    }

    // True for the timer of a wait a server answer ended, which is forgotten: nothing waits for
    // it any more.
    bool forget(std::uint64_t task_id, SyncTaskResultKind operation) {
        const auto ended = std::find(waits_.begin(), waits_.end(), std::pair{task_id, operation});
        if (ended == waits_.end()) {
            return false;
        }
        waits_.erase(ended);
        ORVELLA_LOG_INFO(scheduler_log_target,
                         "ignoring the timer of a wait a server answer already ended",
                         {{"task_id", task_id}, {"operation", to_string(operation)}});
        return true;
    }

  private:
    std::vector<std::pair<std::uint64_t, SyncTaskResultKind>> waits_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
