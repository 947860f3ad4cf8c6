// What a version push is built from: the version as it will be sent with the heads it leads to
// (a draft), and a draft with its operation identifier and basis (a submission).
#pragma once

#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/trace.hpp"

namespace orvella::effects::document {

struct WorkspaceVersionDraft {
    api::workspace::versions::EncryptedWorkspaceVersion version;
    // The document heads the version leads to; never sent.
    DocumentHeads checkpoint;

    void set_asset_bindings(std::vector<api::workspace::asset::WorkspaceAssetBinding> bindings) {
        version.asset_bindings = std::move(bindings);
    }
    api::workspace::versions::WorkspaceVersionKind kind() const { return version.kind; }
    api::ring::RingGeneration ring_generation() const { return version.payload.ring_generation; }

    friend bool operator==(const WorkspaceVersionDraft&, const WorkspaceVersionDraft&) = default;
};

struct WorkspaceVersionSubmission {
    api::id::WorkspaceVersionOperationId operation_id;
    api::workspace::versions::WorkspaceVersionBasis basis;
    WorkspaceVersionDraft draft;

    // The push body; the checkpoint stays local.
    api::workspace::versions::PostWorkspaceVersionRequest request() const {
        return {operation_id, basis, draft.version};
    }
    api::workspace::versions::WorkspaceVersionKind kind() const { return draft.kind(); }
    api::ring::RingGeneration ring_generation() const { return draft.ring_generation(); }

    friend bool operator==(const WorkspaceVersionSubmission&,
                           const WorkspaceVersionSubmission&) = default;
};

}  // namespace orvella::effects::document

// Their stored form (the re-key transition file): snake_case keys around the API values.
ORVELLA_API_JSON(orvella::effects::document::DocumentHeads);
ORVELLA_API_JSON(orvella::effects::document::WorkspaceVersionDraft);
ORVELLA_API_JSON(orvella::effects::document::WorkspaceVersionSubmission);
