// What the conductor lends the scheduler for one call, and what a dispatch may be asked to admit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/id.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/rekey_state.hpp"

namespace orvella::workspace_sync::conductor::scheduler {

// Borrowed from the conductor for the length of one scheduler call; tasks copy what they keep.
struct SyncTaskContext {
    // Goes into the trace of every document and asset worker request.
    const effects::document::SessionId& session_id;
    // Only when the session was opened with the recovery key.
    const std::optional<encryption::recovery_key::RecoveryKeyPayload>& recovery_key;
    const assets::WorkspaceAssetMaterials& asset_materials;
    const effects::environment::ApiBaseUrl& base;
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory;
    const api::auth::authentication::ClientAuthentication& authorization;
    // The current ring: recipients and ring generation.
    const effects::storage::files::RingFile& ring;
    const effects::storage::files::manifest::AcceptedWorkspaceVersion& accepted;
    // The changes of the accepted version's ring that did not open, kept out of the workspace.
    const std::vector<api::workspace::versions::Cursor>& unreadable_versions;
    const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity;
    std::uint32_t local_cursor = 0;
    effects::environment::RuntimeKind environment = effects::environment::RuntimeKind::Production;
};

// What the conductor's flush may hand a dispatch: the re-key to admit, and the assets the
// document references that have neither local material nor an accepted binding.
struct RingRepairRequest {
    rekey_state::RekeyState& rekey_state;
    std::vector<api::id::WorkspaceAssetDocumentId> orphaned_asset_references;
};

}  // namespace orvella::workspace_sync::conductor::scheduler
