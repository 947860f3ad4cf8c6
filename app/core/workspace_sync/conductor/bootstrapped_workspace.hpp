// What the workspace bootstrap hands to the conductor: the open document with its heads and
// session, the accepted workspace's sync checkpoint, the local asset materials, and the durable
// work found on disk that must be resumed (an upload drain, a re-key transition).
#pragma once

#include <optional>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_material.hpp"
#include "app/core/workspace_sync/conductor/sync.hpp"

namespace orvella::workspace_sync::conductor {

// The upload outbox of one ring generation found on disk at start-up, to be drained first.
struct RecoveredWorkspaceUploadDrain {
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;
    api::ring::RingGeneration ring_generation;
    bool has_pending = false;
    bool has_inflight = false;

    // None without either upload; the in-flight upload's bindings win over the pending one's.
    static std::optional<RecoveredWorkspaceUploadDrain> from_validated_uploads(
        api::ring::RingGeneration ring_generation,
        const std::optional<effects::document::WorkspaceUpload>& pending,
        const std::optional<effects::document::WorkspaceUpload>& inflight);

    friend bool operator==(const RecoveredWorkspaceUploadDrain&,
                           const RecoveredWorkspaceUploadDrain&) = default;
};

struct BootstrappedWorkspace {
    documents::workspace::WorkspaceDocument document;
    // The heads the next local save builds on.
    effects::document::DocumentHeads saved_heads;
    effects::document::SessionId session_id;
    std::vector<assets::WorkspaceAssetMaterial> asset_materials;
    sync::WorkspaceSyncCheckpoint checkpoint;
    std::optional<RecoveredWorkspaceUploadDrain> recovered_drain;
    std::optional<effects::document::files::WorkspaceRekeyTransition> rekey_transition;
    // Only for a cold start right after an account recovery.
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
};

}  // namespace orvella::workspace_sync::conductor
