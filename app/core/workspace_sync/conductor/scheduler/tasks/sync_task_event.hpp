// The scheduler's event: the answer to one task's effect, tagged with the task's id, or the
// server retry lane's timer. Each payload case wraps the event type of one task kind.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/cleanup_local_ring_generation/cleanup_local_ring_generation_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/cleanup_local_workspace_asset/cleanup_local_workspace_asset_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/commit_pending_workspace_version.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_asset/pull_workspace_asset_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_versions/pull_workspace_versions_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_asset/push_workspace_asset_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_rekey_snapshot/push_workspace_rekey_snapshot_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/rekey_workspace_asset/rekey_workspace_asset_task.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_workspace_locally.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/stage_workspace_rekey_snapshot/stage_workspace_rekey_snapshot_task.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

struct SyncTaskSchedulerEventPayload {
    struct SaveWorkspaceLocally {
        tasks::save_workspace_locally::SaveWorkspaceLocallyTaskEvent event;
    };
    struct PullWorkspaceVersions {
        tasks::pull_workspace_versions::PullWorkspaceVersionsTaskEvent event;
    };
    struct CommitPendingWorkspaceVersion {
        tasks::commit_pending_workspace_version::CommitPendingWorkspaceVersionTaskEvent event;
    };
    struct PushWorkspaceAsset {
        tasks::push_workspace_asset::PushWorkspaceAssetTaskEvent event;
    };
    struct PullWorkspaceAsset {
        tasks::pull_workspace_asset::PullWorkspaceAssetTaskEvent event;
    };
    struct RekeyWorkspaceAsset {
        tasks::rekey_workspace_asset::RekeyWorkspaceAssetTaskEvent event;
    };
    struct CleanupLocalWorkspaceAsset {
        tasks::cleanup_local_workspace_asset::CleanupLocalWorkspaceAssetTaskEvent event;
    };
    struct CleanupLocalRingGeneration {
        tasks::cleanup_local_ring_generation::CleanupLocalRingGenerationTaskEvent event;
    };
    struct StageWorkspaceRekeySnapshot {
        tasks::stage_workspace_rekey_snapshot::StageWorkspaceRekeySnapshotTaskEvent event;
    };
    struct PushWorkspaceRekeySnapshot {
        tasks::push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskEvent event;
    };
    // Only the server retry lane's timer makes this one.
    struct ServerRetryTimerFired {
        SyncTaskResultKind operation;
    };
    Variant<SaveWorkspaceLocally, PullWorkspaceVersions, CommitPendingWorkspaceVersion,
            PushWorkspaceAsset, PullWorkspaceAsset, RekeyWorkspaceAsset, CleanupLocalWorkspaceAsset,
            CleanupLocalRingGeneration, StageWorkspaceRekeySnapshot, PushWorkspaceRekeySnapshot,
            ServerRetryTimerFired>
        value;

    // The kind of work whose answer this is; for log fields only.
    SyncTaskResultKind kind() const;
    // The server took a request: a page of versions, a version, a picture sent or fetched.
    bool answered_by_server() const;
};

// The variant's name and "([REDACTED])": task answers carry documents and encrypted bytes.
std::string to_string(const SyncTaskSchedulerEventPayload& payload);

struct SyncTaskSchedulerEvent {
    SyncTaskSchedulerEventPayload payload;
    std::uint64_t task_id = 0;
};

// "SyncTaskSchedulerEvent { task_id: [REDACTED], payload: … }"
std::string to_string(const SyncTaskSchedulerEvent& event);

}  // namespace orvella::workspace_sync::conductor::scheduler
