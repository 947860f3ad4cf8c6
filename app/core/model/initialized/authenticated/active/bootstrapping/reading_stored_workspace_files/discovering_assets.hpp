// The last step of reading the stored workspace files: the local asset materials of the accepted
// ring generation. Every asset directory is listed and its four record files read; only assets
// whose files agree with each other and with their place on disk become materials. Nothing here
// fails the bootstrap: an unusable asset is left out with a warning.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/warm_ready_materials.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/fallible_operation.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::
    reading_stored_workspace_files::discovering_assets {

using effects::storage::files::WorkspaceAssetReferenceFile;
using effects::storage::files::asset_binding::AcceptedWorkspaceAssetRecord;
using effects::storage::files::asset_upload::WorkspaceAssetUploadRecord;
using workspace_sync::conductor::assets::WorkspaceAssetMaterial;

// Listing the assets directory, or reading the entries it held.
struct DiscoveryPhase {
    struct Listing {
        friend bool operator==(const Listing&, const Listing&) = default;
    };
    struct Reading {
        std::size_t entries = 0;
        friend bool operator==(const Reading&, const Reading&) = default;
    };
    Variant<Listing, Reading> value;
    friend bool operator==(const DiscoveryPhase&, const DiscoveryPhase&) = default;
};

// "listing" or "reading {} entries".
std::string to_string(const DiscoveryPhase& phase);

// One asset's read slots; a record slot is present (a record), missing (none) or failed.
struct AssetEntrySlots {
    template <class T>
    using Slot = state_machine::readiness::FallibleOperation<T>;

    // The names of the files in the asset's directory.
    Slot<std::vector<std::string>> directory = Slot<std::vector<std::string>>::in_progress();
    Slot<std::optional<WorkspaceAssetReferenceFile>> reference =
        Slot<std::optional<WorkspaceAssetReferenceFile>>::in_progress();
    Slot<std::optional<AcceptedWorkspaceAssetRecord>> accepted =
        Slot<std::optional<AcceptedWorkspaceAssetRecord>>::in_progress();
    Slot<std::optional<WorkspaceAssetUploadRecord>> pending_upload =
        Slot<std::optional<WorkspaceAssetUploadRecord>>::in_progress();
    Slot<std::optional<WorkspaceAssetUploadRecord>> inflight_upload =
        Slot<std::optional<WorkspaceAssetUploadRecord>>::in_progress();

    void resolve_directory_listing(effects::storage::response::StorageListResponse response);
    bool is_resolved() const;

    friend bool operator==(const AssetEntrySlots&, const AssetEntrySlots&) = default;
};

class DiscoveringAssetsState {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<DiscoveringAssetsState,
                                                              ActiveModelBootstrapEvent>;
    // Completes with the materials it started with, their asset materials replaced.
    using Outcome =
        state_machine::outcome::dual::Outcome<DiscoveringAssetsState, WarmReadyMaterials,
                                              ActiveModelBootstrapEvent>;

    // Asks for the listing of the generation's assets directory.
    static Started start(WarmReadyMaterials materials,
                         effects::storage::files::layout::WorkspaceDirectoryPath directory);
    static Outcome update(DiscoveringAssetsState state, DiscoveringAssetsStateEvent event);

    const DiscoveryPhase& phase() const { return phase_; }
    api::ring::RingGeneration ring_generation() const { return ring_generation_; }

  private:
    DiscoveringAssetsState(WarmReadyMaterials materials,
                           effects::storage::files::layout::WorkspaceDirectoryPath directory);

    static Outcome on_directory_listed(DiscoveringAssetsState state,
                                       effects::storage::response::StorageListResponse response);
    static Outcome resolve_if_done(DiscoveringAssetsState state);
    static Outcome complete_with(DiscoveringAssetsState state,
                                 std::vector<WorkspaceAssetMaterial> materials);

    // Behind a pointer, so moving the state stays cheap.
    std::unique_ptr<WarmReadyMaterials> materials_;
    effects::storage::files::layout::WorkspaceDirectoryPath directory_;
    api::ring::RingGeneration ring_generation_;
    DiscoveryPhase phase_{DiscoveryPhase::Listing{}};
    std::map<api::id::WorkspaceAssetDocumentId, AssetEntrySlots> entries_;
};

// What an upload slot gives: a record or none, or nothing usable (a failed or unresolved slot,
// logged with `phase`, the slot's label), which leaves the whole entry out.
struct ResolvedUpload {
    bool usable = true;
    std::optional<WorkspaceAssetUploadRecord> record;
};

ResolvedUpload resolved_upload(
    const AssetEntrySlots::Slot<std::optional<WorkspaceAssetUploadRecord>>& slot,
    std::string_view phase, const api::id::WorkspaceAssetDocumentId& document);

// The record when its phase, document and ring generation are the expected ones; otherwise a
// warning and none.
std::optional<WorkspaceAssetUploadRecord> validate_upload(
    WorkspaceAssetUploadRecord record, effects::document::WorkspaceUploadPhase expected_phase,
    const api::id::WorkspaceAssetDocumentId& document, api::ring::RingGeneration generation);

// The material of one entry whose slots are all resolved, or none.
std::optional<WorkspaceAssetMaterial> build_material_for_entry(
    const api::id::WorkspaceAssetDocumentId& document, const AssetEntrySlots& slots,
    api::ring::RingGeneration generation,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory);

}  // namespace
   // orvella::model::initialized::authenticated::active::bootstrapping::reading_stored_workspace_files::discovering_assets
   // reading_stored_workspace_files::discovering_assets
