// The server's view coming into the runtime: the output every remote update ends with, and the
// clearing of references to assets the ring no longer holds.
#pragma once

#include <span>

#include "app/core/api/id.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"
#include "app/middleware/document-runtime/engine/runtime_state.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::engine {

// The workspace the state's document holds. Where the records written last are known and the edits
// tracked since `track_edits` name the records they wrote, only those are read again; otherwise
// the whole workspace is. The records written are then the workspace's (unknown after a failure).
Outcome<documents::workspace::WorkspaceDocument> read_after_edits(RuntimeState& state);

// With the state's base heads already the new basis: answers the accepted document's encrypted
// snapshot, the local changes still pending and the workspace.
Outcome<effects::document::RemoteUpdate> remote_update_output(
    RuntimeState& state, crdt::Document& accepted,
    const encryption::recipient::Recipients& recipients);

// Clears every avatar, the user's or a contact's, that refers to one of the removed assets, and
// commits; answers whether the document changed.
Outcome<bool> remove_asset_references_from_auto_commit(
    crdt::Document& document, std::span<const api::id::WorkspaceAssetDocumentId> removed);

}  // namespace orvella::document_runtime::engine
