/*
 * Moves workspaces into and out of CRDT documents and turns documents into encrypted snapshots.
 * Reads and writes go through the stored workspace layout, and their errors are translated into
 * the runtime's own kinds on the way out. Both ways of writing end in the same commit step, so a
 * successful write is already part of the document's history when the caller asks for heads or
 * pending changes.
 */
#include "app/middleware/document-runtime/engine/workspace_io.hpp"

#include <utility>

#include "app/core/documents/workspace/stored_workspace.hpp"
#include "app/middleware/document-runtime/crypto.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::document_runtime::engine {

using documents::workspace::WorkspaceDocument;

namespace {

DocumentRuntimeError schema_failure(const documents::workspace::UnsupportedSchema& schema) {
    return {DocumentRuntimeError::UnsupportedSchema{schema.required, schema.supported}};
}

DocumentRuntimeError hydration_failure(documents::workspace::ReadWorkspaceError error) {
    // An error that is not an unsupported schema is taken to be a `HydrateError`; a further
    // alternative in the variant would need its own branch before the `get`.
    if (const auto* schema = orvella::get_if<documents::workspace::UnsupportedSchema>(&error)) {
        return schema_failure(*schema);
    }
    return {DocumentRuntimeError::Hydrate{
        documents::surgeon::to_string(orvella::get<documents::surgeon::HydrateError>(error))}};
}

// The written operations committed as one change, unless the document refused them.
Outcome<void> committed(crdt::Document& document, const documents::surgeon::WriteResult& written) {
    // A refused write returns without a commit, and nothing is rolled back here. Restoring the
    // document is up to the caller: `save_in_place` forks it back at its earlier heads.
    if (!written) {
        return fail<DocumentRuntimeError::Reconcile>(written.error());
    }
    document.commit();
    return {};
}

}  // namespace

Outcome<WorkspaceDocument> hydrate_document(const crdt::Document& document) {
    return documents::workspace::read_workspace(document).transform_error(hydration_failure);
}

// Lets `save_in_place` turn down a schema it could not read before anything is written, as it does
// not read the workspace back afterwards.
Outcome<void> check_schema(const WorkspaceDocument& workspace) {
    if (auto unsupported = documents::workspace::unsupported_schema(workspace.version)) {
        return Unexpected{schema_failure(*unsupported)};
    }
    return {};
}

Outcome<void> write_workspace(crdt::Document& document, const WorkspaceDocument& workspace) {
    return committed(document, documents::workspace::reconcile_workspace(workspace, document));
}

// Only the records named in `changes` are written, so a difference left out of it does not reach
// the document.
Outcome<void> write_workspace_changes(crdt::Document& document, const WorkspaceDocument& workspace,
                                      const documents::workspace::WorkspaceChanges& changes) {
    return committed(
        document, documents::workspace::reconcile_workspace_changes(workspace, changes, document));
}

DocumentRuntimeError save_failure(const crdt::Error& error) {
    // Oversized data is reported as a `Reconcile` failure with its own message, other save errors
    // as `Hydrate`. `fail` gives a wrapped error, and `.error()` unwraps it so that callers can
    // return it themselves.
    if (error.code() == crdt::Error::Code::oversized_data) {
        return fail<DocumentRuntimeError::Reconcile>(
                   "workspace would be too large to open again: " + std::string(error.message()))
            .error();
    }
    return fail<DocumentRuntimeError::Hydrate>(error).error();
}

Outcome<encryption::encrypted_payload::EncryptedPayload> encrypt_snapshot(
    const encryption::recipient::Recipients& recipients, crdt::Document& document) {
    // A document that could not be loaded again fails here, before encryption, instead of becoming
    // an unusable snapshot.
    auto save = document.loadable_save();
    if (!save) {
        return Unexpected{save_failure(save.error())};
    }
    return crypto::encrypt_bytes(recipients, *save);
}

Outcome<encryption::encrypted_payload::EncryptedPayload> create_initial_workspace_snapshot(
    const encryption::recipient::Recipients& recipients, const WorkspaceDocument& workspace) {
    // The document lives only for this call; the caller gets the encrypted snapshot and no heads.
    crdt::Document document;
    if (auto written = write_workspace(document, workspace); !written) {
        return Unexpected{std::move(written).error()};
    }
    return encrypt_snapshot(recipients, document);
}

}  // namespace orvella::document_runtime::engine
