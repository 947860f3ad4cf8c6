// The cold start: the workspace is downloaded from the server from the first version of the ring
// generation, applied and made durable, then handed to the ready conductor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/ready_conductor_bootstrap.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions {

struct SyncingVersionsInputs {
    const effects::storage::files::layout::LocalClientScope& scope;
    const api::client::ClientSnapshot::Active& snapshot;
    const std::string& api_base_url;
    const security::SecurityContext& security;
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity;
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
    // Read from the outbox of the snapshot's ring generation; none after an account recovery.
    workspace_sync::workspace_versions_download::StoredUploads uploads;
};

class SyncingVersionsState {
  public:
    using Started = std::pair<SyncingVersionsState, runtime::Command<ActiveModelBootstrapEvent>>;
    using Updated = std::pair<Variant<SyncingVersionsState, SyncingVersionsTransition>,
                              runtime::Command<ActiveModelBootstrapEvent>>;

    static Started start(SyncingVersionsInputs inputs);
    static Updated update(
        SyncingVersionsState state,
        workspace_sync::workspace_versions_download::WorkspaceVersionsDownloadEvent event);

    // A transient server answer is being waited out.
    bool awaits_server() const { return download_.awaits_server(); }
    // The disk refuses what the download wrote; the write is tried again on a timer.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk() const {
        return download_.refused_by_disk();
    }

    friend std::string to_string(const SyncingVersionsState& state) {
        return to_string(state.download_);
    }

  private:
    SyncingVersionsState(
        workspace_sync::workspace_versions_download::WorkspaceVersionsDownload download,
        std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key,
        std::vector<effects::storage::path::StorageFilePath> carried)
        : download_(std::move(download)),
          recovery_key_(std::move(recovery_key)),
          carried_(std::move(carried)) {}

    workspace_sync::workspace_versions_download::WorkspaceVersionsDownload download_;
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key_;
    // The files of the stored uploads the download carries.
    std::vector<effects::storage::path::StorageFilePath> carried_;
};

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::syncing_versions
