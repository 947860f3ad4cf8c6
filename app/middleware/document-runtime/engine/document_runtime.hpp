// document_runtime::engine::DocumentRuntime: the document worker's state between requests, the
// one open workspace document of the signed-in session, and its processing step.
#pragma once

#include <optional>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"
#include "app/middleware/document-runtime/engine/runtime_state.hpp"

namespace orvella::document_runtime::engine {

class DocumentRuntime {
  public:
    // Answers with the response of the request's kind; failures are values inside it. Hydrating
    // and saving change nothing unless they succeed.
    effects::document::DocumentResponse process_request(effects::document::DocumentRequest request);

    bool is_hydrated() const { return state_.has_value(); }

    // Work for the time between answers: the open document's records are copied ahead of the
    // next answer that carries them whole. An answer never waits for it.
    void between_requests() noexcept;

  private:
    effects::document::HydrateWorkspaceResponse run(effects::document::HydrateWorkspaceRequest&);
    effects::document::CreateInitialWorkspaceSnapshotResponse run(
        effects::document::CreateInitialWorkspaceSnapshotRequest&);
    effects::document::SaveWorkspaceResponse run(effects::document::SaveWorkspaceRequest&);
    effects::document::ApplyVersionsResponse run(effects::document::ApplyVersionsRequest&);
    effects::document::ConsolidateAckResponse run(effects::document::ConsolidateAckRequest&);
    effects::document::RekeyWorkspaceResponse run(effects::document::RekeyWorkspaceRequest&);
    effects::document::ResetRuntimeResponse run(effects::document::ResetRuntimeRequest&);
    effects::document::TakeBackSaveResponse run(effects::document::TakeBackSaveRequest&);

    Outcome<effects::document::HydratedWorkspace> hydrate(
        effects::document::HydrateWorkspaceRequest& request);
    // Takes the request's projection as the answer's workspace when it is the merged one.
    Outcome<effects::document::SavedWorkspace> save_projection(
        effects::document::SaveWorkspaceRequest& request);
    // Writes the workspace as it was before the last save over it, when nothing followed the save.
    Outcome<effects::document::SaveTakenBack> take_back_save(
        const effects::document::TakeBackSaveRequest& request);
    Outcome<effects::document::RemoteUpdate> apply_versions(
        effects::document::ApplyVersionsRequest& request);
    Outcome<effects::document::RemoteUpdate> consolidate_ack(
        const effects::document::ConsolidateAckRequest& request);
    Outcome<effects::document::RemoteUpdate> rekey_workspace(
        const effects::document::RekeyWorkspaceRequest& request);

    // The open state, when the trace names its session.
    Outcome<RuntimeState*> open_state(const effects::document::DocumentTrace& trace);

    std::optional<RuntimeState> state_;
};

}  // namespace orvella::document_runtime::engine
