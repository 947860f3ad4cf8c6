// Downloads one asset that another device uploaded, has the asset worker decrypt and verify it,
// and stores it as the content file the views render, its "accepted.asset" record and its
// "reference.toml". Nothing is written before the content is verified; nothing is ever deleted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_facts.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_asset {

using assets::WorkspaceAssetFetch;
using completion::TaskFailure;
using effects::storage::files::layout::WorkspaceDirectoryPath;

// Every case prints as its name followed by "([REDACTED])".
struct PullWorkspaceAssetTaskEvent {
    struct EncryptedAssetDownloaded {
        effects::http::types::GetWorkspaceAssetCloudResponse response;
    };
    struct EncryptedAssetDecrypted {
        effects::asset::HydrateAssetResponse response;
    };
    struct AcceptedAssetStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct AssetReferenceStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct RenderableContentStored {
        effects::storage::response::StorageWriteResponse response;
    };
    Variant<EncryptedAssetDownloaded, EncryptedAssetDecrypted, AcceptedAssetStored,
            AssetReferenceStored, RenderableContentStored>
        value;
};

std::string to_string(const PullWorkspaceAssetTaskEvent& event);
// What the event answers, named when it arrives in a phase that cannot take it.
SyncTaskResultKind result_kind(const PullWorkspaceAssetTaskEvent& event);

// A temporary server failure, or downloaded bytes that did not match the upload: the same
// download runs again from its first step, rebuilt from the fetch.
struct PullWorkspaceAssetTaskRetry {
    WorkspaceAssetFetch fetch;
    AssetTransferTarget target;
    effects::http::types::CloudError error;
    // The failure of bytes that never match, once the attempts are used up.
    std::optional<TaskFailure> once_exhausted = std::nullopt;
    // The server has no such asset: set aside for the session rather than asked for again.
    bool missing_on_server = false;
    friend bool operator==(const PullWorkspaceAssetTaskRetry&,
                           const PullWorkspaceAssetTaskRetry&) = default;
};

using PullWorkspaceAssetTaskCompletion =
    completion::RetryingTaskCompletion<PullWorkspaceAssetTaskPayload, PullWorkspaceAssetTaskRetry>;

class PullWorkspaceAssetTaskState {
  public:
    enum class Phase : std::uint8_t { Targeted, Downloading, Decrypting, StoringAssetMaterial };

    using Event = PullWorkspaceAssetTaskEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<PullWorkspaceAssetTaskState, Event>;
    using Outcome = state_machine::outcome::dual::Outcome<PullWorkspaceAssetTaskState,
                                                          PullWorkspaceAssetTaskCompletion, Event>;

    explicit PullWorkspaceAssetTaskState(WorkspaceAssetFetch target) : target_(std::move(target)) {}

    // Sends the download; only for a task still targeted (a task is started once).
    static Started start(PullWorkspaceAssetTaskState state,
                         effects::environment::RuntimeKind environment,
                         const effects::environment::ApiBaseUrl& base,
                         const api::auth::authentication::ClientAuthentication& credentials);
    // The identity and the recovery key go to the asset worker unchanged.
    static Outcome update(
        PullWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id, Event event,
        const WorkspaceDirectoryPath& directory,
        const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity,
        const std::optional<encryption::recovery_key::RecoveryKeyPayload>& recovery_key,
        const effects::document::SessionId& session_id);

    const WorkspaceAssetFetch& target() const { return target_; }
    Phase phase() const { return phase_; }
    // "<phase> for <document asset id>", the phase as "downloading encrypted asset": the status.
    std::string task_status() const;

    // "pulling workspace asset (downloading encrypted asset)".
    friend std::string to_string(const PullWorkspaceAssetTaskState& state);

  private:
    // One of the three writes of the last phase: waiting, done, or its storage error.
    struct WriteSlot {
        bool answered = false;
        std::optional<effects::storage::response::StorageWriteResponse::WriteError> error;
    };

    static Outcome on_downloaded(
        PullWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id,
        effects::http::types::GetWorkspaceAssetCloudResponse response,
        const encryption::identity_decryption_payload::IdentityDecryptionPayload& identity,
        const std::optional<encryption::recovery_key::RecoveryKeyPayload>& recovery_key,
        const effects::document::SessionId& session_id);
    static Outcome on_decrypted(PullWorkspaceAssetTaskState state,
                                effects::asset::HydrateAssetResponse response,
                                const WorkspaceDirectoryPath& directory);
    static Outcome on_stored(PullWorkspaceAssetTaskState state, Event event);
    // The same download again, from its first step.
    Outcome retry(effects::http::types::CloudError error, std::optional<TaskFailure> once_exhausted,
                  bool missing_on_server = false) const;
    Outcome impossible_result(SyncTaskResultKind result, std::string_view reason) const;
    // The shell's text and its kind (a full disk, or a folder it cannot write).
    Outcome fail_storage(SyncStorageOperation operation,
                         effects::storage::response::StorageWriteResponse::WriteError error) const;
    assets::WorkspaceAssetMaterial accepted_material() const;

    WorkspaceAssetFetch target_;
    Phase phase_ = Phase::Targeted;
    WriteSlot accepted_;
    WriteSlot reference_;
    WriteSlot content_;
};

// "targeted", "downloading encrypted asset", ...
std::string_view to_string(PullWorkspaceAssetTaskState::Phase phase);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_asset
