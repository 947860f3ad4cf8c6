// The second half of a workspace re-key: the staged snapshot is pushed under a journal in
// "rekey.toml". Each step is durable before the next: the awaiting transition, the push, the
// finalizing transition, then "accepted.workspace" and the follow-up change as the accepted
// ring's pending upload, then the journal's removal. A start opens the outbox of the ring
// "accepted.workspace" names, so the order of those two decides what a kill between them
// leaves:
// - to a new ring, the follow-up goes first: the old workspace opens with its own outbox, or the
//   new one with the follow-up, never the new one without the deferred change;
// - in the same ring, "accepted.workspace" goes first: that outbox holds every change since the
//   old accepted version, so the new snapshot opens with it, never the old one with only the
//   follow-up, which bases on the snapshot.
// A local save made while the snapshot was pushed (beside the push, or while its retry waited)
// holds the deferred draft and more, so the outbox it stored becomes the follow-up instead of
// being overwritten. A finalizing journal found at start-up resumes at the first of those steps
// without pushing again.
//
// A step the disk refuses (full, or a folder it cannot write) keeps the task with what it built,
// to take the step again once the disk takes writes; a save may run meanwhile, so a refusal past
// the finalizing journal takes the finalization again from its first step, which reads the outbox
// again. A record that cannot be encoded fails the same way every time and ends the task.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot {

using effects::document::files::FinalizingSnapshotAcceptance;
using effects::document::files::WorkspaceRekeyTransition;

struct PushWorkspaceRekeySnapshotTaskRequest {
    // The snapshot submission, of kind snapshot in the target ring.
    api::workspace::versions::PostWorkspaceVersionRequest push;
    // Awaiting the snapshot's acceptance.
    WorkspaceRekeyTransition transition;
};

struct PushWorkspaceRekeySnapshotTaskRetry {
    PushWorkspaceRekeySnapshotTaskRequest request;
    effects::http::types::CloudError error;
};

struct PushWorkspaceRekeySnapshotTaskEvent {
    struct AwaitingTransitionStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct WorkspaceVersionPushed {
        effects::http::types::PushVersionCloudResponse response;
    };
    struct FinalizingTransitionStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct AcceptedWorkspaceStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct StoredOutboxRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct FollowUpStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct TransitionDeleted {
        effects::storage::response::StorageDeleteResponse response;
    };
    // The record of the step's write could not be encoded; nothing was written.
    struct RecordUnencodable {
        effects::storage::stored::FileError error;
    };
    Variant<AwaitingTransitionStored, WorkspaceVersionPushed, FinalizingTransitionStored,
            AcceptedWorkspaceStored, StoredOutboxRead, FollowUpStored, TransitionDeleted,
            RecordUnencodable>
        value;

    // Storage content write or read, push version or storage delete.
    SyncTaskResultKind result_kind() const;
};

// "AwaitingTransitionStored([REDACTED])", ...
std::string to_string(const PushWorkspaceRekeySnapshotTaskEvent& event);

enum class PushWorkspaceRekeySnapshotPhase : std::uint8_t {
    Targeted,
    RecoveringFinalization,
    StoringAwaitingTransition,
    PushingSnapshot,
    StoringFinalizingTransition,
    ReadingStoredOutbox,
    StoringFollowUpSubmission,
    StoringAcceptedWorkspace,
    CleaningTransition,
};

// "targeted", "recovering finalization", ... "cleaning transition".
std::string_view to_string(PushWorkspaceRekeySnapshotPhase phase);

struct PushWorkspaceRekeySnapshotTaskCompletion;

class PushWorkspaceRekeySnapshotTaskState {
  public:
    using Completion = PushWorkspaceRekeySnapshotTaskCompletion;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<PushWorkspaceRekeySnapshotTaskState,
                                                              PushWorkspaceRekeySnapshotTaskEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<PushWorkspaceRekeySnapshotTaskState, Completion,
                                              PushWorkspaceRekeySnapshotTaskEvent>;

    static PushWorkspaceRekeySnapshotTaskState targeted(
        PushWorkspaceRekeySnapshotTaskRequest request);
    // Only a finalizing transition resumes without another push; anything else is refused.
    static std::optional<PushWorkspaceRekeySnapshotTaskState> recovering(
        WorkspaceRekeyTransition transition);

    // Targeted (or a retried task) stores the awaiting journal; recovering finalization takes the
    // first step after the finalizing journal; a task the disk refused the finalizing journal
    // stores it again. No other phase is ever queued.
    static Started start(PushWorkspaceRekeySnapshotTaskState task,
                         const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome update(PushWorkspaceRekeySnapshotTaskState task,
                          PushWorkspaceRekeySnapshotTaskEvent event,
                          const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
                          const workspace_versions_download::ServerAccess& server);

    // The snapshot's ring generation until the push is accepted, then the accepted one.
    api::ring::RingGeneration ring_generation() const;
    PushWorkspaceRekeySnapshotPhase phase() const { return phase_; }
    // Only the push waits on the server; every later step reads or writes the outbox a save
    // stores, so a save may run beside the push alone.
    bool awaits_server() const {
        return phase_ == PushWorkspaceRekeySnapshotPhase::PushingSnapshot;
    }

    // The accepted workspace the finalizing transition describes.
    static effects::storage::files::accepted::AcceptedWorkspaceRecord accepted_workspace(
        const FinalizingSnapshotAcceptance& finalizing);
    // Its follow-up as the pending upload of the accepted ring; none without a follow-up.
    static std::optional<effects::document::WorkspaceUpload> follow_up_upload(
        const FinalizingSnapshotAcceptance& finalizing);

  private:
    PushWorkspaceRekeySnapshotTaskState(
        PushWorkspaceRekeySnapshotPhase phase,
        std::optional<PushWorkspaceRekeySnapshotTaskRequest> request,
        std::optional<WorkspaceRekeyTransition> finalizing)
        : phase_(phase), request_(std::move(request)), finalizing_(std::move(finalizing)) {}

    const FinalizingSnapshotAcceptance& finalizing() const;
    // The task, kept to take the refused step again (see the file's comment).
    static Outcome refused_by_disk(PushWorkspaceRekeySnapshotTaskState task,
                                   SyncStorageOperation operation, std::string error,
                                   effects::storage::StorageFailureKind cause);
    static Outcome on_unencodable(PushWorkspaceRekeySnapshotTaskState task,
                                  const effects::storage::stored::FileError& error);
    static Outcome store_finalizing_transition(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome store_accepted_workspace(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome on_pushed(
        PushWorkspaceRekeySnapshotTaskState task,
        effects::http::types::PushVersionCloudResponse response,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome read_stored_outbox(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome on_outbox_read(
        PushWorkspaceRekeySnapshotTaskState task,
        effects::storage::response::StorageReadResponse response,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome store_follow_up(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome on_accepted_stored(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    static Outcome delete_transition(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);
    // Takes the finalization step that follows the one `task` is in, in the order its ring needs.
    static Outcome take_next_step(
        PushWorkspaceRekeySnapshotTaskState task,
        const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

    PushWorkspaceRekeySnapshotPhase phase_;
    // Phases targeted, storing awaiting transition and pushing snapshot.
    std::optional<PushWorkspaceRekeySnapshotTaskRequest> request_;
    // Every later phase: the transition in its finalizing state.
    std::optional<WorkspaceRekeyTransition> finalizing_;
};

// "pushing workspace rekey snapshot (pushing snapshot)".
std::string to_string(const PushWorkspaceRekeySnapshotTaskState& task);

// Finalized; to push again after a transient server answer; set aside until the disk takes
// writes; or failed.
struct PushWorkspaceRekeySnapshotTaskCompletion {
    struct Completed {
        PushWorkspaceRekeySnapshotTaskPayload payload;
    };
    struct Retry {
        PushWorkspaceRekeySnapshotTaskRetry retry;
    };
    // The disk refused a step: `task` takes it again when started, with nothing built anew.
    struct AwaitingDisk {
        PushWorkspaceRekeySnapshotTaskState task;
        completion::TaskFailure::Storage failure;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Completed, Retry, AwaitingDisk, Failed> value;

    static PushWorkspaceRekeySnapshotTaskCompletion completed(
        PushWorkspaceRekeySnapshotTaskPayload payload) {
        return {Completed{std::move(payload)}};
    }
    static PushWorkspaceRekeySnapshotTaskCompletion retry(
        PushWorkspaceRekeySnapshotTaskRetry retry) {
        return {Retry{std::move(retry)}};
    }
    static PushWorkspaceRekeySnapshotTaskCompletion failed(completion::TaskFailure failure) {
        return {Failed{std::move(failure)}};
    }
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot
