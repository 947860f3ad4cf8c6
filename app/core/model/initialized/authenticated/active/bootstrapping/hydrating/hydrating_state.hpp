// The warm start: the document worker opens the stored workspace from the accepted snapshot and
// the device's own uploads the server has not accepted yet.
#pragma once

#include <optional>

#include "app/core/effects/document/response.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/reading_stored_workspace_files/warm_ready_materials.hpp"
#include "app/core/model/initialized/authenticated/active/bootstrapping/ready_conductor_bootstrap.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::hydrating {

// Printed as "HydratingStateEvent([REDACTED])".
struct HydratingStateEvent {
    effects::document::HydrateWorkspaceResponse response;
};

class HydratingState {
  public:
    using Started = std::pair<HydratingState, runtime::Command<ActiveModelBootstrapEvent>>;

    // The stored document is read from `directory`'s accepted workspace, which a document that
    // does not decode names as damaged; one encrypted to other keys names it and the uploads it
    // carried, which the same other client wrote.
    static Started start(
        reading_stored_workspace_files::WarmReadyMaterials materials,
        encryption::identity_decryption_payload::IdentityDecryptionPayload identity,
        effects::storage::files::layout::WorkspaceDirectoryPath directory);
    // One request, one answer: always completes.
    static SyncingVersionsTransition update(HydratingState state, HydratingStateEvent event);

    api::ring::RingGeneration ring_generation() const { return materials_.ring_generation(); }

  private:
    HydratingState(reading_stored_workspace_files::WarmReadyMaterials materials,
                   std::optional<workspace_sync::conductor::RecoveredWorkspaceUploadDrain> drain,
                   effects::document::DocumentRequestId request,
                   effects::storage::files::layout::WorkspaceDirectoryPath directory)
        : materials_(std::move(materials)),
          drain_(std::move(drain)),
          request_(request),
          directory_(std::move(directory)) {}

    reading_stored_workspace_files::WarmReadyMaterials materials_;
    std::optional<workspace_sync::conductor::RecoveredWorkspaceUploadDrain> drain_;
    effects::document::DocumentRequestId request_;
    effects::storage::files::layout::WorkspaceDirectoryPath directory_;
};

// Logs "hydrate failed" at error level and ends the warm start with the reason.
SyncingVersionsTransition fail(failed::FailureReason reason);

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::hydrating
