// The workspace's sync task scheduler: the scheduler's rules over the workspace's task kinds.
#pragma once

#include "app/core/workspace_sync/conductor/scheduler/basic_sync_task_scheduler.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

using SyncTaskScheduler = BasicSyncTaskScheduler<tasks::SyncTask>;
using SyncTaskSchedulerUpdate = SyncTaskSchedulerOutcome<SyncTaskSchedulerEvent>;

}  // namespace orvella::workspace_sync::conductor::scheduler
