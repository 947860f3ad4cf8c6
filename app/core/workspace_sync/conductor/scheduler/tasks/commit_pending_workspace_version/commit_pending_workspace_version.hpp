// The upload drain of one ring generation: reads the pending and in-flight records, promotes a
// pending upload to in flight, pushes it, records the accepted heads, stores the accepted
// workspace and removes the in-flight record. It holds nothing the disk does not: a pass
// interrupted anywhere is repaired by running it again from the records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/checking_for_upload.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/cleaning_inflight_upload.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/drain_context.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/promoting_pending.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/pushing_upload.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/recording_accepted_heads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/storing_accepted_workspace.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/target.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {

using checking_for_upload::CheckingForUpload;
using checking_for_upload::CheckingForUploadEvent;
using cleaning_inflight_upload::CleaningInflightUpload;
using cleaning_inflight_upload::CleaningInflightUploadEvent;
using effects::document::WorkspaceUpload;
using promoting_pending::PromotingPending;
using promoting_pending::PromotingPendingEvent;
using pushing_upload::PushingUpload;
using pushing_upload::PushingUploadEvent;
using recording_accepted_heads::RecordingAcceptedHeads;
using recording_accepted_heads::RecordingAcceptedHeadsEvent;
using storing_accepted_workspace::StoringAcceptedWorkspace;
using storing_accepted_workspace::StoringAcceptedWorkspaceEvent;

// One case per phase, each carrying that phase's event.
struct CommitPendingWorkspaceVersionTaskEvent {
    Variant<CheckingForUploadEvent, PromotingPendingEvent, PushingUploadEvent,
            RecordingAcceptedHeadsEvent, StoringAcceptedWorkspaceEvent, CleaningInflightUploadEvent>
        value;
};

// "CheckingForUpload(PendingRead([REDACTED]))", ...
std::string to_string(const CommitPendingWorkspaceVersionTaskEvent& event);

struct CommitPendingWorkspaceVersionTaskCompletion {
    // The in-flight record is gone; the next target looks for a follow-up pending upload.
    struct Committed {
        effects::storage::files::manifest::AcceptedWorkspaceVersion accepted;
        effects::document::DocumentHeads heads;
        UploadDrainTarget next;
    };
    struct DrainFinished {};
    struct Retry {
        WorkspaceUpload upload;
        effects::http::types::CloudError error;
        SyncTaskResultKind operation;
    };
    struct RingConflict {
        WorkspaceUpload upload;
        api::ring::RingGeneration server_ring_generation;
    };
    struct WorkspaceConflict {
        WorkspaceUpload upload;
        effects::http::types::CloudConflict conflict;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Committed, DrainFinished, Retry, RingConflict, WorkspaceConflict, Failed> value;
};

struct CommitPendingWorkspaceVersionTaskState {
    using Started = state_machine::outcome::continuing::ContinuingOutcome<
        CommitPendingWorkspaceVersionTaskState, CommitPendingWorkspaceVersionTaskEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<CommitPendingWorkspaceVersionTaskState,
                                              CommitPendingWorkspaceVersionTaskCompletion,
                                              CommitPendingWorkspaceVersionTaskEvent>;

    Variant<CheckingForUpload, PromotingPending, PushingUpload, RecordingAcceptedHeads,
            StoringAcceptedWorkspace, CleaningInflightUpload>
        phase;

    // Pushes an upload that is already in flight on disk.
    static Started start_pushing(WorkspaceUpload upload, bool recovered,
                                 const DrainContext& context);
    // Drops everything held in memory and reads the drain's outbox again.
    static Started restart_from_durable_upload(
        CommitPendingWorkspaceVersionTaskState state,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome update(CommitPendingWorkspaceVersionTaskState state,
                          effects::document::SyncTaskId task_id,
                          CommitPendingWorkspaceVersionTaskEvent event,
                          const DrainContext& context);

    // The checking phase's, or the basis ring generation of the upload being drained.
    api::ring::RingGeneration ring_generation() const;
    // "checking for upload", "promoting pending upload", ... "cleaning inflight upload".
    std::string_view phase_text() const;
    // Pushing an in-flight upload found alone on disk: the scheduler runs it first.
    bool pushes_recovered_upload() const;
    // Pushing: the outbox is left alone until the server's answer comes.
    bool awaits_server() const;
    // The bindings of the upload being drained; none while checking.
    const std::vector<api::workspace::asset::WorkspaceAssetBinding>* asset_bindings() const;
    // Hands a push on its way, or the recording of an accepted one, the bindings of the upload a
    // save stored since, for the follow-up it builds; other phases ignore them.
    void carry_newer_asset_bindings(
        const std::vector<api::workspace::asset::WorkspaceAssetBinding>* bindings);
};

// "committing pending workspace version (checking for upload)"
std::string to_string(const CommitPendingWorkspaceVersionTaskState& state);

}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
