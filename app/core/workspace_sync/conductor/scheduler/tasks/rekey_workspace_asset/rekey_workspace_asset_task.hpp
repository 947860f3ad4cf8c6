// Moves one asset to a new ring generation: its plain content is read from the source
// generation's directory, encrypted by the asset worker to the target ring under a fresh server
// asset id, and stored in the target generation as a pending upload, renderable content and,
// last, its reference file. The push task uploads the pending upload later. Nothing of the source
// generation is changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/assets/workspace_asset_materials.hpp"
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/payloads.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::rekey_workspace_asset {

using completion::TaskFailure;
using effects::storage::files::layout::WorkspaceDirectoryPath;
using RekeyTarget = assets::WorkspaceRekeyAssetPrerequisite::Rekey;

// Every case prints as its name followed by "([REDACTED])".
struct RekeyWorkspaceAssetTaskEvent {
    struct SourceContentRead {
        effects::storage::response::StorageReadResponse response;
    };
    struct AssetRekeyed {
        effects::asset::RekeyAssetResponse response;
    };
    struct ReferenceStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct PendingUploadStored {
        effects::storage::response::StorageWriteResponse response;
    };
    struct RenderableContentStored {
        effects::storage::response::StorageWriteResponse response;
    };
    Variant<SourceContentRead, AssetRekeyed, ReferenceStored, PendingUploadStored,
            RenderableContentStored>
        value;
};

std::string to_string(const RekeyWorkspaceAssetTaskEvent& event);
// What the event answers, named when it arrives in a phase that cannot take it.
SyncTaskResultKind result_kind(const RekeyWorkspaceAssetTaskEvent& event);

using RekeyWorkspaceAssetTaskCompletion =
    completion::TaskCompletion<RekeyWorkspaceAssetTaskPayload>;

// The ring the asset is encrypted to: the current ring, which is the target generation's.
struct RekeyRing {
    std::vector<encryption::recipient::Recipient> recipients;
    api::ring::RingGeneration generation;
};

class RekeyWorkspaceAssetTaskState {
  public:
    enum class Phase : std::uint8_t {
        Targeted,
        ReadingSourceContent,
        EncryptingToTargetRing,
        StoringPendingMaterial,
        StoringReference,
    };

    using Event = RekeyWorkspaceAssetTaskEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RekeyWorkspaceAssetTaskState, Event>;
    using Outcome = state_machine::outcome::dual::Outcome<RekeyWorkspaceAssetTaskState,
                                                          RekeyWorkspaceAssetTaskCompletion, Event>;

    explicit RekeyWorkspaceAssetTaskState(RekeyTarget target) : target_(std::move(target)) {}

    // Reads the source content; only for a task still targeted (a task is started once).
    static Started start(RekeyWorkspaceAssetTaskState state,
                         const WorkspaceDirectoryPath& directory);
    static Outcome update(RekeyWorkspaceAssetTaskState state, effects::document::SyncTaskId task_id,
                          Event event, const WorkspaceDirectoryPath& directory,
                          const RekeyRing& ring, const effects::document::SessionId& session_id);

    const RekeyTarget& target() const { return target_; }
    Phase phase() const { return phase_; }
    // "<phase> for <document asset id>", the phase as "reading source content": the status.
    std::string task_status() const;

    // "rekeying workspace asset (reading source content)".
    friend std::string to_string(const RekeyWorkspaceAssetTaskState& state);

  private:
    struct WriteSlot {
        bool answered = false;
        std::optional<effects::storage::response::StorageWriteResponse::WriteError> error;
    };
    // What the worker made, kept from the writes until the reference is stored.
    struct Rekeyed {
        api::id::WorkspaceAssetPublicId asset_id;
        api::id::RequestId request_id;
    };

    static Outcome on_source(RekeyWorkspaceAssetTaskState state,
                             effects::document::SyncTaskId task_id,
                             effects::storage::response::StorageReadResponse response,
                             const RekeyRing& ring, const effects::document::SessionId& session_id);
    static Outcome on_rekeyed(RekeyWorkspaceAssetTaskState state,
                              effects::asset::RekeyAssetResponse response,
                              const WorkspaceDirectoryPath& directory);
    static Outcome on_material_stored(RekeyWorkspaceAssetTaskState state, Event event,
                                      const WorkspaceDirectoryPath& directory);
    static Outcome on_reference_stored(RekeyWorkspaceAssetTaskState state,
                                       effects::storage::response::StorageWriteResponse response);
    Outcome impossible_result(SyncTaskResultKind result, std::string_view reason) const;
    // The shell's text and, where the shell failed, its kind (a full disk, or a folder it cannot
    // write).
    Outcome fail_storage(SyncStorageOperation operation, std::string error,
                         completion::StorageFailureKind where,
                         effects::storage::StorageFailureKind cause) const;
    Outcome fail_storage(SyncStorageOperation operation,
                         effects::storage::response::StorageWriteResponse::WriteError error) const;
    const api::id::WorkspaceAssetDocumentId& document_asset_id() const {
        return target_.reference.document_asset_id;
    }

    RekeyTarget target_;
    Phase phase_ = Phase::Targeted;
    std::optional<Rekeyed> rekeyed_;
    WriteSlot pending_upload_;
    WriteSlot content_;
};

// "targeted", "reading source content", ...
std::string_view to_string(RekeyWorkspaceAssetTaskState::Phase phase);

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::rekey_workspace_asset
