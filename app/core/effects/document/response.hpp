// effects::document::DocumentResponse: the document worker's answers, one kind per request kind
// in the same order. Each echoes its request's label, the document request identifier or the
// trace, with either the success value or the failure.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "app/core/api/workspace/cursor.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/effects/document/pending_upload.hpp"
#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/document/shared_workspace.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::effects::document {

// One answer: the request's label and its result. Kind tells apart answers of equal shape.
template <class Kind, class Label, class Value>
struct DocumentReply {
    Label label;
    Variant<Value, DocumentRuntimeError> result;

    const Value* success() const { return orvella::get_if<Value>(&result); }
    const DocumentRuntimeError* failure() const {
        return orvella::get_if<DocumentRuntimeError>(&result);
    }

    friend bool operator==(const DocumentReply&, const DocumentReply&) = default;
};

struct HydratedWorkspace {
    SessionId session_id;
    documents::workspace::WorkspaceDocument workspace;
    DocumentHeads base_heads;
    DocumentHeads heads;
    friend bool operator==(const HydratedWorkspace&, const HydratedWorkspace&) = default;
};

struct SavedWorkspace {
    // The saved projection merged with everything the document holds: the request's own
    // projection when the merge added nothing to it.
    SharedWorkspaceDocument workspace;
    // The changes since the accepted heads, encrypted; absent when nothing is pending.
    std::optional<encryption::encrypted_payload::EncryptedPayload> encrypted_changes;
    DocumentHeads heads;
    std::uint64_t local_edit_generation = 0;
    friend bool operator==(const SavedWorkspace& left, const SavedWorkspace& right) {
        return equal_documents(left.workspace, right.workspace) &&
               left.encrypted_changes == right.encrypted_changes && left.heads == right.heads &&
               left.local_edit_generation == right.local_edit_generation;
    }
};

// What applying versions, consolidating an acknowledgement and re-keying all give.
struct RemoteUpdate {
    documents::workspace::WorkspaceDocument workspace;
    // The whole accepted document, encrypted to the request's recipients.
    encryption::encrypted_payload::EncryptedPayload accepted_snapshot;
    DocumentHeads base_heads;
    // The local changes beyond the base heads; absent when there are none.
    std::optional<PendingUpload> pending_upload;
    // The changes passed over, in the order listed: those that did not open and those that
    // opened but are no change the document loads. None of their bytes is in the document.
    std::vector<api::workspace::versions::Cursor> unreadable_versions = {};
    // Changes the versions carry wait for changes the accepted document lacks: they build on
    // versions this device never read.
    bool waits_for_unseen_changes = false;
    friend bool operator==(const RemoteUpdate&, const RemoteUpdate&) = default;
};

namespace kind {
struct Hydrate {};
struct CreateInitialWorkspaceSnapshot {};
struct Save {};
struct ApplyVersions {};
struct ConsolidateAck {};
struct Rekey {};
struct TakeBackSave {};
}  // namespace kind

// The document no longer holds the save's edits.
struct SaveTakenBack {
    friend bool operator==(const SaveTakenBack&, const SaveTakenBack&) = default;
};

using HydrateWorkspaceResponse = DocumentReply<kind::Hydrate, DocumentRequestId, HydratedWorkspace>;
using CreateInitialWorkspaceSnapshotResponse =
    DocumentReply<kind::CreateInitialWorkspaceSnapshot, DocumentRequestId,
                  encryption::encrypted_payload::EncryptedPayload>;
using SaveWorkspaceResponse = DocumentReply<kind::Save, DocumentTrace, SavedWorkspace>;
using ApplyVersionsResponse = DocumentReply<kind::ApplyVersions, DocumentTrace, RemoteUpdate>;
using ConsolidateAckResponse = DocumentReply<kind::ConsolidateAck, DocumentTrace, RemoteUpdate>;
using RekeyWorkspaceResponse = DocumentReply<kind::Rekey, DocumentTrace, RemoteUpdate>;
using TakeBackSaveResponse = DocumentReply<kind::TakeBackSave, DocumentTrace, SaveTakenBack>;

// Resetting has no label and no value: it succeeded or it failed.
struct ResetRuntimeResponse {
    struct Done {
        friend bool operator==(const Done&, const Done&) = default;
    };
    Variant<Done, DocumentRuntimeError> result;
    friend bool operator==(const ResetRuntimeResponse&, const ResetRuntimeResponse&) = default;
};

struct DocumentResponse {
    Variant<HydrateWorkspaceResponse, CreateInitialWorkspaceSnapshotResponse, SaveWorkspaceResponse,
            ApplyVersionsResponse, ConsolidateAckResponse, RekeyWorkspaceResponse,
            ResetRuntimeResponse, TakeBackSaveResponse>
        value;
    friend bool operator==(const DocumentResponse&, const DocumentResponse&) = default;
    // Answers hold the workspace: only the type name is printed.
    friend std::ostream& operator<<(std::ostream& out, const DocumentResponse&) {
        return out << "DocumentResponse([REDACTED])";
    }
};

}  // namespace orvella::effects::document
