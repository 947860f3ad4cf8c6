// How a running task stops, and what the scheduler hands back to the conductor. Generic over the
// task type so the scheduler's rules can be exercised with any task that offers its interface.
#pragma once

#include <optional>

#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/sync_task_completion.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_facts.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

// A retryable server failure: the task rebuilt in its kind's first phase with the same id.
template <class Task>
struct SyncTaskRetry {
    Task task;
    // Present for asset pushes and pulls, whose exhaustion sets the transfer aside.
    std::optional<tasks::AssetTransferTarget> asset_target;
    effects::http::types::CloudError error;
    SyncTaskResultKind operation;
    // The failure the task ends with once the counted attempts are used up, for an answer that
    // may be a passing fault but is the task's own failure when it comes every time; none
    // sets an asset transfer or a commit aside as usual.
    std::optional<SyncTaskCompletion> once_exhausted = std::nullopt;
    // The server has no such asset: asked again this session it would answer the same, and one
    // missing picture must not stop the workspace. The transfer is set aside at once, for the
    // session; a newer target of the asset replaces it.
    bool missing_on_server = false;
};

template <class Task>
struct SyncTaskResolution {
    struct Completed {
        SyncTaskCompletion completion;
    };
    // Reports now; the continuation (same id) goes back to the queue.
    struct Yielded {
        SyncTaskCompletion completion;
        Task continuation;
    };
    struct Retry {
        SyncTaskRetry<Task> retry;
    };
    struct RingConflict {
        api::ring::RingGeneration server_ring_generation;
        std::optional<effects::document::WorkspaceUpload> rejected_upload;
    };
    struct WorkspaceConflict {
        effects::http::types::CloudConflict conflict;
        effects::document::WorkspaceUpload rejected_upload;
    };
    // The disk refused one of its steps: the task, rebuilt at its first step, waits for the
    // storage retry instead of ending the workspace.
    struct AwaitingDisk {
        Task task;
        WorkspaceFailure failure;
        // An asset push's upload: while it waits, the commits carrying its binding wait too.
        std::optional<tasks::AssetTransferTarget> target = std::nullopt;
    };
    Variant<Completed, Yielded, Retry, RingConflict, WorkspaceConflict, AwaitingDisk> value;
};

// What a task's update gives: still running, or stopped with a resolution.
template <class Task, class E>
struct SyncTaskUpdate {
    struct Continue {
        Task task;
        runtime::Command<E> command;
    };
    struct Resolved {
        runtime::Command<E> command;
        SyncTaskResolution<Task> resolution;
    };
    Variant<Continue, Resolved> value;
};

// The command of a scheduler call and, when a task finished or yielded, what it reports.
template <class E>
struct SyncTaskSchedulerOutcome {
    runtime::Command<E> command;
    std::optional<SyncTaskCompletion> completion;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
