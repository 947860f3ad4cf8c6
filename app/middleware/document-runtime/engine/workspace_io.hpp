// The typed workspace in and out of a mergeable document: reading it (refusing documents of a
// newer schema), writing it, and the first snapshot of a new user's workspace.
#pragma once

#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::document_runtime::engine {

// `Hydrate` when the document holds no readable workspace, `UnsupportedSchema` when a newer
// program wrote it (refused before any other field is read).
Outcome<documents::workspace::WorkspaceDocument> hydrate_document(const crdt::Document& document);

// `UnsupportedSchema` for a workspace of a schema newer than this program reads: written, it
// would not read back.
Outcome<void> check_schema(const documents::workspace::WorkspaceDocument& workspace);

// Writes what differs and commits it; `Reconcile` when the document refuses.
Outcome<void> write_workspace(crdt::Document& document,
                              const documents::workspace::WorkspaceDocument& workspace);

// Writes only what the changes name and commits it: its cost follows the changes, not the
// workspace. `Reconcile` when the document refuses.
Outcome<void> write_workspace_changes(crdt::Document& document,
                                      const documents::workspace::WorkspaceDocument& workspace,
                                      const documents::workspace::WorkspaceChanges& changes);

// The whole document saved and encrypted to the recipients; `Reconcile` instead when the loader
// would refuse the save (it inflates past the budget a save of its size gets), so a workspace
// that could not be opened again is never stored.
Outcome<encryption::encrypted_payload::EncryptedPayload> encrypt_snapshot(
    const encryption::recipient::Recipients& recipients, crdt::Document& document);

// The failure of a checked save: `Reconcile` saying the workspace would be too large to open
// again, or `Hydrate` for any other refusal (heads the document does not hold).
DocumentRuntimeError save_failure(const crdt::Error& error);

// A new document holding the workspace, saved whole and encrypted to the recipients.
Outcome<encryption::encrypted_payload::EncryptedPayload> create_initial_workspace_snapshot(
    const encryption::recipient::Recipients& recipients,
    const documents::workspace::WorkspaceDocument& workspace);

}  // namespace orvella::document_runtime::engine
