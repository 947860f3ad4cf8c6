// effects::document::WorkspaceUpload: local changes encrypted to the ring, with what the server
// needs to accept them as the next workspace version. Sync keeps one on disk until the server
// has accepted it; the document worker reads back only its payload.
#pragma once

#include <string>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/api/workspace/cursor.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/upload_phase.hpp"
#include "app/core/effects/document/version_draft.hpp"
#include "app/core/encryption/encrypted_payload.hpp"

namespace orvella::effects::document {

// The accepted workspace version the changes build on.
struct WorkspaceUploadBasis {
    api::ring::RingGeneration ring_generation;
    api::workspace::versions::Cursor cursor;
    friend bool operator==(const WorkspaceUploadBasis&, const WorkspaceUploadBasis&) = default;
};

struct WorkspaceUploadMetadata {
    WorkspaceUploadPhase phase = WorkspaceUploadPhase::Pending;
    // Sent with the version, so a repeated push is recognised.
    api::id::WorkspaceVersionOperationId operation_id;
    WorkspaceUploadBasis basis;
    // Whose recipients the payload is encrypted to.
    api::ring::RingGeneration ring_generation;
    // Where the uploaded changes end.
    DocumentHeads heads;
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;
    friend bool operator==(const WorkspaceUploadMetadata&,
                           const WorkspaceUploadMetadata&) = default;
};

struct WorkspaceUpload {
    encryption::encrypted_payload::EncryptedPayload encrypted_payload;
    WorkspaceUploadMetadata metadata;

    // The body of pushing it as a change; the heads and the phase stay local.
    api::workspace::versions::PostWorkspaceVersionRequest request() const;
    // The same change as a draft to submit on another basis; the heads come along.
    WorkspaceVersionDraft draft() &&;

    friend bool operator==(const WorkspaceUpload&, const WorkspaceUpload&) = default;
};

// WorkspaceUploadBasis { ring_generation: 3, cursor: 7 }
std::string debug_string(const WorkspaceUploadBasis& basis);
// The payload only as its length, "… bytes"; the metadata in full.
std::string debug_string(const WorkspaceUpload& upload);

}  // namespace orvella::effects::document
