// The workspace in the root map of its mergeable document: the schema version is read first,
// then every root key in order; the first failure ends the reading and no partial workspace is
// returned.
#pragma once

#include <optional>

#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/documents/surgeon/hydrate_error.hpp"
#include "app/core/documents/workspace/version.hpp"
#include "app/core/documents/workspace/workspace_changes.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "lib/crdt/document.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::documents::workspace {

// Unexpected value: expected "an unsigned workspace schema version", found "missing or invalid
// version metadata".
surgeon::HydrateError invalid_schema_version();

struct WorkspaceDocumentHeader {
    WorkspaceDocumentVersion version;

    // The largest of the concurrent values of "version"; every one of them must be an unsigned
    // integer.
    static surgeon::Hydrated<WorkspaceDocumentHeader> read(const crdt::Document& document);

    // The workspace of the root map, carrying this header's version.
    surgeon::Hydrated<WorkspaceDocument> hydrate_workspace(const crdt::Document& document) const;
};

// Writes every root key, putting only what differs; root keys the workspace does not know, and
// legacy context keys, stay as they are.
surgeon::WriteResult reconcile_workspace(const WorkspaceDocument& workspace,
                                         crdt::Document& document);

// Writes only what the changes name, as `reconcile_workspace` writes it: the scalar root keys when
// flagged, and the named records, a record the workspace lacks being deleted. The rest of the
// document is trusted to match the workspace already.
surgeon::WriteResult reconcile_workspace_changes(const WorkspaceDocument& workspace,
                                                 const WorkspaceChanges& changes,
                                                 crdt::Document& document);

// A document written by a newer program.
struct UnsupportedSchema {
    WorkspaceDocumentVersion required;
    WorkspaceDocumentVersion supported;
    friend bool operator==(const UnsupportedSchema&, const UnsupportedSchema&) = default;
};

using ReadWorkspaceError = Variant<surgeon::HydrateError, UnsupportedSchema>;

// The refusal of a schema version newer than kCurrentSchemaVersion; none for any other.
std::optional<UnsupportedSchema> unsupported_schema(WorkspaceDocumentVersion version);

// The header, then the refusal of schema versions newer than kCurrentSchemaVersion before any
// other key is read, then the workspace.
Result<WorkspaceDocument, ReadWorkspaceError> read_workspace(const crdt::Document& document);

// The workspace of a document that held `known`'s records before changes were applied to it, which
// wrote no record outside those `changes` names: the header (refused as `read_workspace` refuses
// it) and the workspace's own fields are read again, each named record is read again or dropped
// when no longer stored, every other record is kept from `known`. Its cost follows the changes,
// not the workspace.
Result<WorkspaceDocument, ReadWorkspaceError> read_workspace_changes(
    const crdt::Document& document, WorkspaceDocument known, const WorkspaceChanges& changes);

}  // namespace orvella::documents::workspace
