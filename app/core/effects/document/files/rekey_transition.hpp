// The progress of a workspace re-key, kept in "rekey.toml" so that it survives a restart: the
// snapshot for the new ring is pushed first, local changes made meanwhile wait as a deferred
// draft, and once the server has accepted the snapshot they become a follow-up push based on it.
#pragma once

#include <optional>

#include "app/core/api/workspace/cursor.hpp"
#include "app/core/effects/document/version_draft.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document::files {

using storage::files::manifest::AcceptedWorkspaceVersion;
using storage::payload::StoragePayload;
using storage::stored::FileError;

// The snapshot is staged and being pushed.
struct AwaitingSnapshotAcceptance {
    // Of kind snapshot.
    WorkspaceVersionSubmission snapshot;
    // Of kind change, on the snapshot's ring.
    std::optional<WorkspaceVersionDraft> deferred_draft;
    friend bool operator==(const AwaitingSnapshotAcceptance&,
                           const AwaitingSnapshotAcceptance&) = default;
};

// The server accepted the snapshot.
struct FinalizingSnapshotAcceptance {
    WorkspaceVersionSubmission snapshot;
    // Describes the snapshot: its ring, kind and asset bindings in order.
    AcceptedWorkspaceVersion accepted;
    // The deferred draft as a change based on the accepted snapshot.
    std::optional<WorkspaceVersionSubmission> follow_up;
    friend bool operator==(const FinalizingSnapshotAcceptance&,
                           const FinalizingSnapshotAcceptance&) = default;
};

struct WorkspaceRekeyTransition {
    Variant<AwaitingSnapshotAcceptance, FinalizingSnapshotAcceptance> state;

    // The snapshot must be of kind snapshot, the deferred draft of kind change on the
    // snapshot's ring; the core stops otherwise.
    static WorkspaceRekeyTransition awaiting(WorkspaceVersionSubmission snapshot,
                                             std::optional<WorkspaceVersionDraft> deferred_draft);
    // The snapshot was accepted at the cursor. Only once: the core stops if it already was.
    WorkspaceRekeyTransition accept(api::workspace::versions::Cursor cursor) &&;
    // The finalizing state; nothing while awaiting.
    std::optional<FinalizingSnapshotAcceptance> into_finalization() &&;

    Result<StoragePayload, FileError> to_payload() const;
    // The TOML reader, then the invariants above, each failing with its own text.
    static Result<WorkspaceRekeyTransition, FileError> from_payload(const StoragePayload& payload);

    friend bool operator==(const WorkspaceRekeyTransition&,
                           const WorkspaceRekeyTransition&) = default;
};

}  // namespace orvella::effects::document::files
