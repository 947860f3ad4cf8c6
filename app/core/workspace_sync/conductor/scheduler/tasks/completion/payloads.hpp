// What each task kind hands back when it succeeds; the scheduler wraps it into the completion the
// conductor acts on.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/version_draft.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/workspace_sync/conductor/active_document.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_material.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

// A downloaded workspace version, applied and durable. The ring's recipients are not carried:
// the conductor already holds the ring.
struct PulledWorkspaceVersion {
    documents::workspace::WorkspaceDocument document;
    effects::document::DocumentHeads heads;
    api::ring::RingGeneration ring_generation;
    std::uint32_t cursor = 0;
    effects::storage::files::accepted::AcceptedWorkspaceRecord accepted;
    effects::document::SessionId session_id;
};

}  // namespace orvella::workspace_sync::conductor::scheduler

namespace orvella::workspace_sync::conductor::scheduler::tasks {

struct SaveWorkspaceLocallyTaskPayload {
    // Absent when the save found nothing to upload.
    std::optional<effects::document::WorkspaceUpload> upload;
    // The document worker's record of what was saved, passed on untouched.
    active_document::SavedDocument projection;
};

struct PullWorkspaceVersionsTaskPayload {
    PulledWorkspaceVersion version;
    // The device's unsent changes rewritten onto the pulled workspace.
    std::optional<effects::document::WorkspaceUpload> pending_upload;
    // Read again from the server's first version after the server contradicted this device.
    bool reread = false;
    // The pulled versions build on changes this device never read.
    bool waits_for_unseen_changes = false;
};

struct PushWorkspaceAssetTaskPayload {
    // The pair read back from "accepted.asset".
    api::workspace::asset::WorkspaceAssetBinding accepted;
};

struct PullWorkspaceAssetTaskPayload {
    // Accepted, in the target's ring generation.
    assets::WorkspaceAssetMaterial material;
};

struct RekeyWorkspaceAssetTaskPayload {
    // Uploading under a new asset id and request id, in the target ring generation.
    assets::WorkspaceAssetMaterial material;
};

struct CleanupLocalWorkspaceAssetTaskPayload {
    // A copy of the material that was removed.
    assets::WorkspaceAssetMaterial material;
};

struct CleanupLocalRingGenerationTaskPayload {
    api::ring::RingGeneration current_ring_generation;
};

// The whole workspace encrypted to the target ring, with the heads of the document it encodes.
struct StagedRekeySnapshot {
    encryption::encrypted_payload::EncryptedPayload encrypted;
    effects::document::DocumentHeads heads;
};

struct StageWorkspaceRekeySnapshotTaskPayload {
    StagedRekeySnapshot snapshot;
    // The unsent local change re-encrypted to the target ring: a change without asset bindings.
    std::optional<effects::document::WorkspaceVersionDraft> deferred_draft;
    documents::workspace::WorkspaceDocument document;
    api::ring::RingGeneration ring_generation;
};

struct PushWorkspaceRekeySnapshotTaskPayload {
    // As it stood when "rekey.toml" was deleted.
    effects::document::files::WorkspaceRekeyTransition transition;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
