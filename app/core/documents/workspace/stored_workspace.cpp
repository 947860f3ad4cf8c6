/*
 * Moves a workspace between memory and the root map of a mergeable document. Reading takes the
 * version first, refuses a newer schema, then fills the scalar fields and after them the
 * collections, either whole or only the named records. Writing sends the same keys through a
 * FieldWriter, whole or narrowed by a WorkspaceChanges. The key strings are repeated in the
 * readers and writers and must stay equal in all of them. Read failures travel as HydrateError and
 * become ReadWorkspaceError at the end.
 */
#include "app/core/documents/workspace/stored_workspace.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "app/core/documents/surgeon/assets.hpp"
#include "app/core/documents/surgeon/contexts.hpp"
#include "app/core/documents/surgeon/maps.hpp"

namespace orvella::documents::workspace {

namespace {

using surgeon::FieldReader;
using surgeon::FieldWriter;
using surgeon::has_key;
using surgeon::hydrate_string;
using surgeon::Hydrated;
using surgeon::HydrateError;
using surgeon::reconcile_string;
using surgeon::Slot;
using surgeon::WriteResult;

// Shared by the header read and the scalar write, which must agree on the key. The scalar reader
// leaves it out because the header has already supplied it.
constexpr std::string_view kVersion = "version";

Hydrated<Stage> hydrate_stage(const crdt::Document& document, crdt::ObjectId map,
                              std::string_view key) {
    return surgeon::hydrate_choice(document, map, key, kStageTexts,
                                   surgeon::one_of({"Onboarding", "Active"}));
}

WriteResult reconcile_stage(Stage stage, const Slot& slot) {
    return surgeon::reconcile_choice(kStageTexts, stage, slot);
}

WriteResult reconcile_version(WorkspaceDocumentVersion version, const Slot& slot) {
    return surgeon::reconcile_unsigned(version.value, slot);
}

// A group name: the empty text when the key is missing.
Hydrated<std::string> hydrate_group_name(const crdt::Document& document, crdt::ObjectId map,
                                         std::string_view key) {
    // A failed lookup is passed on as an error; only a key known to be missing becomes the empty
    // text, and an error from reading a present key is kept too.
    return has_key(document, map, key).and_then([&](bool present) -> Hydrated<std::string> {
        if (!present) {
            return std::string();
        }
        return hydrate_string(document, map, key);
    });
}

// The field takes the value read, unless a key has failed.
template <class Hydrate, class Field>
void read_into(FieldReader& reader, std::string_view key, Hydrate&& hydrate, Field& field) {
    // When nothing is read the field keeps its earlier value, and the error is left to the
    // reader's finish.
    if (auto value = reader.read(key, std::forward<Hydrate>(hydrate))) {
        field = std::move(*value);
    }
}

// Every root key outside the collections, in stored order, read into `workspace`.
Hydrated<WorkspaceDocument> hydrate_scalar_fields(const crdt::Document& document,
                                                  WorkspaceDocument workspace) {
    // The order decides which error is reported: if both "stage" and "partner_name" are bad, the
    // caller sees the one for "stage".
    FieldReader reader(document, crdt::root);
    read_into(reader, "stage", hydrate_stage, workspace.stage);
    read_into(reader, "user_first_name", hydrate_string, workspace.user_first_name);
    read_into(reader, "user_last_name", hydrate_string, workspace.user_last_name);
    read_into(reader, "user_avatar", surgeon::assets::hydrate_optional_reference,
              workspace.user_avatar);
    read_into(reader, "user_context", surgeon::contexts::hydrate_context, workspace.user_context);
    read_into(reader, "partner_context", surgeon::contexts::context_or_default,
              workspace.partner_context);
    read_into(reader, "align_context", surgeon::contexts::context_or_default,
              workspace.align_context);
    read_into(reader, "guide_context", surgeon::contexts::context_or_default,
              workspace.guide_context);
    read_into(reader, "network_context", surgeon::contexts::context_or_default,
              workspace.network_context);
    read_into(reader, "partner_name", hydrate_group_name, workspace.partner_name);
    read_into(reader, "align_name", hydrate_group_name, workspace.align_name);
    read_into(reader, "guide_name", hydrate_group_name, workspace.guide_name);
    read_into(reader, "network_name", hydrate_group_name, workspace.network_name);
    // The workspace is moved out only inside the callback, so a half-filled one is not returned
    // when a key has failed.
    return std::move(reader).finish([&] { return std::move(workspace); });
}

// The header, and the refusal of a schema newer than this program reads.
Result<WorkspaceDocumentHeader, ReadWorkspaceError> read_readable_header(
    const crdt::Document& document) {
    auto header = WorkspaceDocumentHeader::read(document);
    if (!header) {
        return Unexpected{ReadWorkspaceError{std::move(header).error()}};
    }
    // The check sits between the header and everything else, so a newer document is refused for
    // its version and not for whichever key happens to fail first.
    if (auto unsupported = unsupported_schema(header->version)) {
        return Unexpected{ReadWorkspaceError{*unsupported}};
    }
    return *header;
}

ReadWorkspaceError read_failure(HydrateError error) {
    return ReadWorkspaceError{std::move(error)};
}

// Every root key outside the collections, in stored order.
FieldWriter& write_scalar_fields(FieldWriter& writer, const WorkspaceDocument& workspace) {
    // Writes the version held by the workspace, not kCurrentSchemaVersion, so a workspace read at
    // an older version goes back at that version unless its field was changed in between.
    return writer.write(kVersion, workspace.version, reconcile_version)
        .write("stage", workspace.stage, reconcile_stage)
        .write("user_first_name", workspace.user_first_name, reconcile_string)
        .write("user_last_name", workspace.user_last_name, reconcile_string)
        .write("user_avatar", workspace.user_avatar, surgeon::assets::reconcile_optional_reference)
        .write("user_context", workspace.user_context, reconcile_string)
        .write("partner_context", workspace.partner_context, reconcile_string)
        .write("align_context", workspace.align_context, reconcile_string)
        .write("guide_context", workspace.guide_context, reconcile_string)
        .write("network_context", workspace.network_context, reconcile_string)
        .write("partner_name", workspace.partner_name, reconcile_string)
        .write("align_name", workspace.align_name, reconcile_string)
        .write("guide_name", workspace.guide_name, reconcile_string)
        .write("network_name", workspace.network_name, reconcile_string);
}

}  // namespace

HydrateError invalid_schema_version() {
    return HydrateError::unexpected("an unsigned workspace schema version",
                                    "missing or invalid version metadata");
}

Hydrated<WorkspaceDocumentHeader> WorkspaceDocumentHeader::read(const crdt::Document& document) {
    auto values = surgeon::lift(document.get_all(crdt::root, kVersion));
    if (!values) {
        return Unexpected{std::move(values).error()};
    }
    // Without this test an empty list would skip the loop below and pass as version 0.
    if (values->empty()) {
        return Unexpected{invalid_schema_version()};
    }
    std::uint64_t version = 0;
    // Concurrent writers can leave several values under one key. With 3 and 5 the result is 5, so
    // the schema check sees the newest version stored; a single value of another kind fails the
    // whole read, even beside valid numbers.
    for (const crdt::Value& value : *values) {
        if (value.kind != crdt::ValueKind::unsigned_integer) {
            return Unexpected{invalid_schema_version()};
        }
        version = std::max(version, value.unsigned_integer);
    }
    return WorkspaceDocumentHeader{WorkspaceDocumentVersion{version}};
}

Hydrated<WorkspaceDocument> WorkspaceDocumentHeader::hydrate_workspace(
    const crdt::Document& document) const {
    WorkspaceDocument empty;
    // Set beforehand because neither the scalar reader nor the collection reads below fill it.
    empty.version = version;
    return hydrate_scalar_fields(document, std::move(empty))
        .and_then([&](WorkspaceDocument workspace) {
            // The first reader was used up by its finish, so the collections need a new one; it is
            // created only when the scalar fields were read without error.
            FieldReader reader(document, crdt::root);
            namespace maps = surgeon::maps;
            read_into(reader, "contacts", maps::contact_documents::hydrate, workspace.contacts);
            read_into(reader, "actions", maps::action_documents::hydrate, workspace.actions);
            read_into(reader, "occurrences", maps::occurrence_documents::hydrate,
                      workspace.occurrences);
            read_into(reader, "tasks", maps::task_documents::hydrate, workspace.tasks);
            read_into(reader, "entries", maps::entry_documents::hydrate, workspace.entries);
            return std::move(reader).finish([&] { return std::move(workspace); });
        });
}

WriteResult reconcile_workspace(const WorkspaceDocument& workspace, crdt::Document& document) {
    FieldWriter writer(document, crdt::root);
    return write_scalar_fields(writer, workspace)
        .write("contacts", workspace.contacts, surgeon::maps::contact_documents::reconcile)
        .write("actions", workspace.actions, surgeon::maps::action_documents::reconcile)
        .write("occurrences", workspace.occurrences, surgeon::maps::occurrence_documents::reconcile)
        .write("tasks", workspace.tasks, surgeon::maps::task_documents::reconcile)
        .write("entries", workspace.entries, surgeon::maps::entry_documents::reconcile)
        .finish();
}

WriteResult reconcile_workspace_changes(const WorkspaceDocument& workspace,
                                        const WorkspaceChanges& changes, crdt::Document& document) {
    FieldWriter writer(document, crdt::root);
    // With the flag off not even the version is written. The returned reference can be dropped
    // because the work goes through the local writer, whose finish below gives the result.
    if (changes.scalar_fields) {
        write_scalar_fields(writer, workspace);
    }
    // The collection's writer, bound to the records named.
    const auto named = [](auto reconcile_records, const auto& ids) {
        // The writer calls its function with a value and a slot, while reconcile_records also
        // wants the ids between them; this adapter supplies them. The ids are captured by
        // reference, which holds because the changes outlive the chain.
        return [reconcile_records, &ids](const auto& collection, const Slot& slot) {
            return reconcile_records(collection, ids, slot);
        };
    };
    namespace maps = surgeon::maps;
    return writer
        .write("contacts", workspace.contacts,
               named(maps::contact_documents::reconcile_records, changes.contacts))
        .write("actions", workspace.actions,
               named(maps::action_documents::reconcile_records, changes.actions))
        .write("occurrences", workspace.occurrences,
               named(maps::occurrence_documents::reconcile_records, changes.occurrences))
        .write("tasks", workspace.tasks,
               named(maps::task_documents::reconcile_records, changes.tasks))
        .write("entries", workspace.entries,
               named(maps::entry_documents::reconcile_records, changes.entries))
        .finish();
}

std::optional<UnsupportedSchema> unsupported_schema(WorkspaceDocumentVersion version) {
    // Strictly greater, so older versions and the current one pass: if the current version were 4,
    // then 5 would be refused while 4 and 3 would be read.
    if (version > kCurrentSchemaVersion) {
        return UnsupportedSchema{version, kCurrentSchemaVersion};
    }
    return std::nullopt;
}

Result<WorkspaceDocument, ReadWorkspaceError> read_workspace(const crdt::Document& document) {
    // The schema refusal already has the final error type; only errors from hydrating need
    // converting, which is why transform_error sits inside the callback.
    return read_readable_header(document).and_then([&](const WorkspaceDocumentHeader& header) {
        return header.hydrate_workspace(document).transform_error(read_failure);
    });
}

Result<WorkspaceDocument, ReadWorkspaceError> read_workspace_changes(
    const crdt::Document& document, WorkspaceDocument known, const WorkspaceChanges& changes) {
    auto header = read_readable_header(document);
    if (!header) {
        return Unexpected{std::move(header).error()};
    }
    // Replaces the version carried over from the earlier workspace, since the changes may have
    // altered it and the scalar reader skips that key.
    known.version = header->version;
    namespace maps = surgeon::maps;
    // The known workspace is moved in, so unnamed records pass through while the scalar fields are
    // overwritten. On failure it is dropped along with them, so a caller that still needs the
    // earlier workspace must keep its own copy.
    return hydrate_scalar_fields(document, std::move(known))
        .and_then([&](WorkspaceDocument workspace) -> Hydrated<WorkspaceDocument> {
            // Each step updates its collection in place and runs only when the one before
            // succeeded, so a bad contact stops the actions and everything after them from being
            // read. The chain itself carries only success or an error; the records are already in
            // the workspace returned below.
            auto read =
                maps::contact_documents::hydrate_records(document, crdt::root, "contacts",
                                                         changes.contacts, workspace.contacts)
                    .and_then([&] {
                        return maps::action_documents::hydrate_records(
                            document, crdt::root, "actions", changes.actions, workspace.actions);
                    })
                    .and_then([&] {
                        return maps::occurrence_documents::hydrate_records(
                            document, crdt::root, "occurrences", changes.occurrences,
                            workspace.occurrences);
                    })
                    .and_then([&] {
                        return maps::task_documents::hydrate_records(
                            document, crdt::root, "tasks", changes.tasks, workspace.tasks);
                    })
                    .and_then([&] {
                        return maps::entry_documents::hydrate_records(
                            document, crdt::root, "entries", changes.entries, workspace.entries);
                    });
            if (!read) {
                return Unexpected{std::move(read).error()};
            }
            return workspace;
        })
        .transform_error(read_failure);
}

}  // namespace orvella::documents::workspace
