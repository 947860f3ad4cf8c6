// After the server accepted a push: the document runtime records the pushed heads as the last
// pushed ones and answers the encrypted snapshot at them, with any local changes made since as
// the follow-up pending upload.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace recording_accepted_heads {

using effects::document::WorkspaceUpload;

struct AcceptedWorkspaceVersion {
    encryption::encrypted_payload::EncryptedPayload encrypted_snapshot;
    // Now counted as last pushed.
    effects::document::DocumentHeads heads;
    // The pushed upload's.
    api::ring::RingGeneration ring_generation;
    api::workspace::versions::WorkspaceVersionKind version_kind =
        api::workspace::versions::WorkspaceVersionKind::Change;
    api::workspace::versions::Cursor cursor;
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;
    // Local changes made after the pushed heads, to be stored as the next pending upload.
    std::optional<WorkspaceUpload> follow_up;
    // Whose recipients the snapshot is encrypted to: the ring when the push started.
    api::ring::RingGeneration snapshot_ring_generation;

    effects::storage::files::manifest::AcceptedWorkspaceVersion manifest() const;
    std::optional<WorkspaceUpload> follow_up_pending() const { return follow_up; }
};

struct RecordingAcceptedHeadsEvent {
    effects::document::ConsolidateAckResponse response;
};

// "RecordingAcceptedHeadsEvent([REDACTED])"
std::string to_string(const RecordingAcceptedHeadsEvent& event);

struct RecordingAcceptedHeadsTransition {
    struct Recorded {
        WorkspaceUpload upload;
        std::shared_ptr<const AcceptedWorkspaceVersion> version;
    };
    struct Failed {
        completion::TaskFailure failure;
    };
    Variant<Recorded, Failed> value;
};

struct RecordingAcceptedHeads {
    WorkspaceUpload upload;
    api::workspace::versions::Cursor cursor;
    api::ring::RingGeneration snapshot_ring_generation;
    // The bindings of a save made while the push was on its way: the follow-up holds its
    // changes, a picture set meanwhile included, which the pushed upload's bindings predate.
    std::optional<std::vector<api::workspace::asset::WorkspaceAssetBinding>> newer_bindings;

    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RecordingAcceptedHeads,
                                                              RecordingAcceptedHeadsEvent>;

    static Started start(WorkspaceUpload upload, const effects::storage::files::RingFile& ring,
                         api::workspace::versions::Cursor cursor,
                         effects::document::SyncTaskId task_id,
                         const effects::document::SessionId& session_id);
    static RecordingAcceptedHeadsTransition update(RecordingAcceptedHeads state,
                                                   RecordingAcceptedHeadsEvent event);
};

}  // namespace recording_accepted_heads
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
