// effects::document::DocumentRequest: the work asked of the document worker, eight kinds in a
// fixed order. Passphrases travel as plain payloads; the worker wipes the copies it uses.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/document/shared_workspace.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document {

struct DocumentResponse;

using encryption::encrypted_payload::EncryptedPayload;
using encryption::identity_decryption_payload::IdentityDecryptionPayload;
using encryption::recipient::Recipients;

// Opens the workspace document of the session from the accepted snapshot and this device's
// stored uploads the server has not accepted yet.
struct HydrateWorkspaceRequest {
    IdentityDecryptionPayload identity;
    DocumentHeads base_heads;
    std::optional<EncryptedPayload> accepted_snapshot;
    std::optional<WorkspaceUpload> pending_upload;
    std::optional<WorkspaceUpload> inflight_upload;
    DocumentRequestId document_request_id;
    friend bool operator==(const HydrateWorkspaceRequest&,
                           const HydrateWorkspaceRequest&) = default;
};

// The first snapshot of a new user's workspace; no session is involved.
struct CreateInitialWorkspaceSnapshotRequest {
    Recipients recipients;
    documents::workspace::WorkspaceDocument workspace;
    DocumentRequestId document_request_id;
    friend bool operator==(const CreateInitialWorkspaceSnapshotRequest&,
                           const CreateInitialWorkspaceSnapshotRequest&) = default;
};

// Records the edited workspace as a local edit on top of the heads it was read at.
struct SaveWorkspaceRequest {
    DocumentHeads base_heads;
    Recipients recipients;
    // Shared with the open document, which copies it before changing it while it is shared: the
    // worker reads it and never changes it.
    SharedWorkspaceDocument workspace;
    DocumentTrace trace;
    // Grows with every local edit the sync side saves.
    std::uint64_t local_edit_generation = 0;
    // What the edits since the last successful save touched (those of a failed save included);
    // none when unknown, and every record is compared. When the save writes on the runtime's
    // document itself only these are written: a record left out keeps what the document holds.
    std::optional<documents::workspace::WorkspaceChanges> changes;
    friend bool operator==(const SaveWorkspaceRequest& left, const SaveWorkspaceRequest& right) {
        return left.base_heads == right.base_heads && left.recipients == right.recipients &&
               equal_documents(left.workspace, right.workspace) && left.trace == right.trace &&
               left.local_edit_generation == right.local_edit_generation &&
               left.changes == right.changes;
    }
};

// Merges downloaded versions, in the order given.
struct ApplyVersionsRequest {
    std::vector<api::workspace::versions::WorkspaceVersion> versions;
    Recipients recipients;
    // Opens the runtime when no document is open yet.
    IdentityDecryptionPayload identity;
    // Opens versions encrypted only to the recovery key, after an account recovery.
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key;
    DocumentTrace trace;
    // This device's stored uploads the server has not accepted yet, for a runtime that opens
    // here: they join the downloaded workspace and come back in the rewritten pending upload.
    std::optional<WorkspaceUpload> pending_upload = {};
    std::optional<WorkspaceUpload> inflight_upload = {};
    // The versions run from the first one of their ring: the server's workspace is theirs alone,
    // and whatever this device holds beyond them is pending, what it once saw accepted included.
    bool from_start = false;
    friend bool operator==(const ApplyVersionsRequest&, const ApplyVersionsRequest&) = default;
};

// The server accepted an upload ending at these heads.
struct ConsolidateAckRequest {
    DocumentHeads accepted_heads;
    Recipients recipients;
    DocumentTrace trace;
    friend bool operator==(const ConsolidateAckRequest&, const ConsolidateAckRequest&) = default;
};

// The ring changed: the accepted state is encrypted to the new recipients, and references to the
// removed assets are cleared.
struct RekeyWorkspaceRequest {
    Recipients recipients;
    std::vector<api::id::WorkspaceAssetDocumentId> removed_assets;
    // The stored upload the server has not accepted yet.
    std::optional<WorkspaceUpload> pending_upload;
    DocumentTrace trace;
    friend bool operator==(const RekeyWorkspaceRequest&, const RekeyWorkspaceRequest&) = default;
};

// Drops the open document and its session.
struct ResetRuntimeRequest {
    friend bool operator==(const ResetRuntimeRequest&, const ResetRuntimeRequest&) = default;
};

// Takes back the local save of this generation, whose pending upload could not be stored: the
// device holds none of its edits, so the document may not either, or a later pull's rewritten
// upload would store what was refused. Nothing is done when a later change followed the save.
struct TakeBackSaveRequest {
    DocumentTrace trace;
    std::uint64_t local_edit_generation = 0;
    friend bool operator==(const TakeBackSaveRequest&, const TakeBackSaveRequest&) = default;
};

struct DocumentRequest {
    Variant<HydrateWorkspaceRequest, CreateInitialWorkspaceSnapshotRequest, SaveWorkspaceRequest,
            ApplyVersionsRequest, ConsolidateAckRequest, RekeyWorkspaceRequest, ResetRuntimeRequest,
            TakeBackSaveRequest>
        value;
    friend bool operator==(const DocumentRequest&, const DocumentRequest&) = default;
    // Requests hold passphrases and the workspace: only the type name is printed.
    friend std::ostream& operator<<(std::ostream& out, const DocumentRequest&) {
        return out << "DocumentRequest([REDACTED])";
    }
};

}  // namespace orvella::effects::document

ORVELLA_EFFECT_ANSWER(orvella::effects::document::DocumentRequest,
                      orvella::effects::document::DocumentResponse);
