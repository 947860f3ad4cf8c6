// What a warm start opens the workspace from: the accepted workspace with its ring file, the
// upload outbox and the re-key transition of its ring generation, and the local asset materials.
#pragma once

#include <optional>
#include <vector>

#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/files/rekey_transition.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_material.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files {

struct WarmReadyMaterials {
    effects::storage::files::accepted::AcceptedWorkspaceRecord accepted;
    effects::storage::files::RingFile ring;
    std::optional<effects::document::WorkspaceUpload> pending_upload;
    std::optional<effects::document::WorkspaceUpload> inflight_upload;
    std::optional<effects::document::files::WorkspaceRekeyTransition> rekey_transition;
    // Filled by the asset discovery, sorted by document identifier.
    std::vector<workspace_sync::conductor::assets::WorkspaceAssetMaterial> asset_materials;

    // The generation whose directory holds the record's companions.
    api::ring::RingGeneration ring_generation() const { return accepted.snapshot_ring_generation; }

    friend bool operator==(const WarmReadyMaterials&, const WarmReadyMaterials&) = default;
};

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files
   // reading_stored_workspace_files
