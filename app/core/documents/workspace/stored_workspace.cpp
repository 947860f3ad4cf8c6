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
    return has_key(document, map, key).and_then([&](bool present) -> Hydrated<std::string> {
        if (!present) {
            return std::string();
        }
        return hydrate_string(document, map, key);
    });
}

// Every root key outside the collections, in stored order.
FieldWriter& write_scalar_fields(FieldWriter& writer, const WorkspaceDocument& workspace) {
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
    if (values->empty()) {
        return Unexpected{invalid_schema_version()};
    }
    std::uint64_t version = 0;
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
    FieldReader reader(document, crdt::root);
    auto stage = reader.read("stage", hydrate_stage);
    auto first_name = reader.read("user_first_name", hydrate_string);
    auto last_name = reader.read("user_last_name", hydrate_string);
    auto avatar = reader.read("user_avatar", surgeon::assets::hydrate_optional_reference);
    auto user_context = reader.read("user_context", surgeon::contexts::hydrate_context);
    auto partner_context = reader.read("partner_context", surgeon::contexts::context_or_default);
    auto align_context = reader.read("align_context", surgeon::contexts::context_or_default);
    auto guide_context = reader.read("guide_context", surgeon::contexts::context_or_default);
    auto network_context = reader.read("network_context", surgeon::contexts::context_or_default);
    auto partner_name = reader.read("partner_name", hydrate_group_name);
    auto align_name = reader.read("align_name", hydrate_group_name);
    auto guide_name = reader.read("guide_name", hydrate_group_name);
    auto network_name = reader.read("network_name", hydrate_group_name);
    auto contacts = reader.read("contacts", surgeon::maps::contact_documents::hydrate);
    auto actions = reader.read("actions", surgeon::maps::action_documents::hydrate);
    auto occurrences = reader.read("occurrences", surgeon::maps::occurrence_documents::hydrate);
    auto tasks = reader.read("tasks", surgeon::maps::task_documents::hydrate);
    auto entries = reader.read("entries", surgeon::maps::entry_documents::hydrate);
    return std::move(reader).finish([&] {
        return WorkspaceDocument{
            version,
            *stage,
            std::move(*first_name),
            std::move(*last_name),
            std::move(*avatar),
            std::move(*user_context),
            std::move(*partner_context),
            std::move(*align_context),
            std::move(*guide_context),
            std::move(*network_context),
            std::move(*partner_name),
            std::move(*align_name),
            std::move(*guide_name),
            std::move(*network_name),
            std::move(*contacts),
            std::move(*actions),
            std::move(*occurrences),
            std::move(*tasks),
            std::move(*entries),
        };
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
    if (changes.scalar_fields) {
        write_scalar_fields(writer, workspace);
    }
    // The collection's writer, bound to the records named.
    const auto named = [](auto reconcile_records, const auto& ids) {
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
    if (version > kCurrentSchemaVersion) {
        return UnsupportedSchema{version, kCurrentSchemaVersion};
    }
    return std::nullopt;
}

Result<WorkspaceDocument, ReadWorkspaceError> read_workspace(const crdt::Document& document) {
    auto header = WorkspaceDocumentHeader::read(document);
    if (!header) {
        return Unexpected{ReadWorkspaceError{std::move(header).error()}};
    }
    if (auto unsupported = unsupported_schema(header->version)) {
        return Unexpected{ReadWorkspaceError{*unsupported}};
    }
    return header->hydrate_workspace(document).transform_error(
        [](HydrateError error) { return ReadWorkspaceError{std::move(error)}; });
}

}  // namespace orvella::documents::workspace
