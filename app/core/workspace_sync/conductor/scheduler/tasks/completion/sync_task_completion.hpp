// What a finished (or yielding) sync task reports to the conductor, and the one rule that turns a
// kind's failure into it.
#pragma once

#include <string>

#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "app/core/workspace_sync/conductor/scheduler/workspace_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

struct SyncTaskCompletion {
    struct LocalSaved {
        tasks::SaveWorkspaceLocallyTaskPayload result;
    };
    // A storage failure of a local save: the document stays dirty and is saved again later.
    struct LocalSaveFailed {
        WorkspaceFailure failure;
    };
    struct WorkspaceVersionsPulled {
        tasks::PullWorkspaceVersionsTaskPayload pulled;
    };
    struct WorkspaceAssetPushed {
        tasks::PushWorkspaceAssetTaskPayload pushed;
    };
    struct WorkspaceAssetPulled {
        tasks::PullWorkspaceAssetTaskPayload pulled;
    };
    struct WorkspaceAssetRekeyed {
        tasks::RekeyWorkspaceAssetTaskPayload rekeyed;
    };
    struct LocalWorkspaceAssetCleaned {
        tasks::CleanupLocalWorkspaceAssetTaskPayload cleaned;
    };
    struct LocalRingGenerationCleanupFinished {
        tasks::CleanupLocalRingGenerationTaskPayload finished;
    };
    struct CommittedPendingWorkspaceVersion {
        effects::storage::files::manifest::AcceptedWorkspaceVersion accepted;
        effects::document::DocumentHeads heads;
    };
    struct UploadDrainFinished {};
    // The drain's network retries ran out; its durable outbox stays for a later pass.
    struct UploadDrainPaused {
        WorkspaceFailure failure;
    };
    // The disk refused a step of the task, which waits for the storage retry.
    struct SetAsideByDisk {
        WorkspaceFailure failure;
    };
    struct WorkspaceRekeySnapshotStaged {
        tasks::StageWorkspaceRekeySnapshotTaskPayload staged;
    };
    struct WorkspaceRekeySnapshotPushed {
        tasks::PushWorkspaceRekeySnapshotTaskPayload pushed;
    };
    struct RingConflict {
        api::ring::RingGeneration server_ring_generation;
    };
    struct WorkspaceConflict {
        effects::http::types::CloudConflict conflict;
    };
    struct Failed {
        WorkspaceFailure failure;
    };

    Variant<LocalSaved, LocalSaveFailed, WorkspaceVersionsPulled, WorkspaceAssetPushed,
            WorkspaceAssetPulled, WorkspaceAssetRekeyed, LocalWorkspaceAssetCleaned,
            LocalRingGenerationCleanupFinished, CommittedPendingWorkspaceVersion,
            UploadDrainFinished, UploadDrainPaused, SetAsideByDisk, WorkspaceRekeySnapshotStaged,
            WorkspaceRekeySnapshotPushed, RingConflict, WorkspaceConflict, Failed>
        value;
};

// The "completion" log field: "local saved", "local save failed", ... "failed".
std::string_view to_string(const SyncTaskCompletion& completion);

}  // namespace orvella::workspace_sync::conductor::scheduler

namespace orvella::workspace_sync::conductor::scheduler::tasks {

// Turns a kind's failure into the scheduler's completion. `operation` is the kind's failure
// operation; ring, basis and re-key conflicts become conflicts, never plain failures. Only an
// impossible result keeps the task name. Never a retry: each kind decides that before failing.
SyncTaskCompletion task_failure_completion(std::string task_name, SyncTaskResultKind operation,
                                           completion::TaskFailure failure);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
