/*
 * Converts asset references between their typed form and a stored map of strings. Each part is
 * first read as a string and then parsed into its own type, with the parser's error turned into a
 * HydrateError so that the field readers share one error type. Writing goes the other way, from
 * typed value to text. The optional forms wrap these conversions and use a stored null for an
 * absent value.
 */
#include "app/core/documents/surgeon/assets.hpp"

#include <string>

namespace orvella::documents::surgeon::assets {

namespace {

using api::id::WorkspaceAssetDocumentId;
using documents::assets::AssetContentHash;

// Works in stages: a failure to read the string passes straight through, parsed text becomes a
// UUID, and only then is it wrapped as a document asset id.
Hydrated<WorkspaceAssetDocumentId> hydrate_document_asset_id(const crdt::Document& document,
                                                             crdt::ObjectId map,
                                                             std::string_view key) {
    return hydrate_string(document, map, key).and_then([](const std::string& text) {
        return primitives::uuid::Uuid::parse(text)
            .transform(
                [](const primitives::uuid::Uuid& uuid) { return WorkspaceAssetDocumentId(uuid); })
            .transform_error([](const primitives::uuid::ParseError& error) {
                // The first argument says what was expected, the second carries the parser's own
                // description of what went wrong.
                return HydrateError::unexpected("a valid workspace document asset UUID",
                                                error.description);
            });
    });
}

// Parsing goes through from_hex, so text it refuses fails the read here rather than surfacing
// later as a hash that matches nothing.
Hydrated<AssetContentHash> hydrate_content_hash(const crdt::Document& document, crdt::ObjectId map,
                                                std::string_view key) {
    return hydrate_string(document, map, key).and_then([](const std::string& text) {
        return AssetContentHash::from_hex(text).transform_error([](const encryption::Error& error) {
            return HydrateError::unexpected("a valid SHA-256 hex digest", error.to_string());
        });
    });
}

// The lambda takes the string by value, unlike the two above, because from is given the text by
// move.
Hydrated<AssetContentExtension> hydrate_extension(const crdt::Document& document,
                                                  crdt::ObjectId map, std::string_view key) {
    return hydrate_string(document, map, key).and_then([](std::string text) {
        return AssetContentExtension::from(std::move(text))
            .transform_error([](documents::assets::ExtensionRefusal refusal) {
                return HydrateError::unexpected("a valid asset extension",
                                                documents::assets::to_string(refusal));
            });
    });
}

// The text written must stay in a form that Uuid::parse accepts, or the reference could not be
// read back.
WriteResult reconcile_document_asset_id(const WorkspaceAssetDocumentId& id, const Slot& slot) {
    return reconcile_string(api::id::to_string(id), slot);
}

// Likewise has to produce hex that from_hex can read again.
WriteResult reconcile_content_hash(const AssetContentHash& hash, const Slot& slot) {
    return reconcile_string(to_string(hash), slot);
}

}  // namespace

Hydrated<WorkspaceAssetReference> hydrate_reference(const crdt::Document& document,
                                                    crdt::ObjectId map, std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto id = reader.read("document_asset_id", hydrate_document_asset_id);
        auto hash = reader.read("content_hash", hydrate_content_hash);
        auto extension = reader.read("content_extension", opt_asset_content_extension::hydrate);
        return std::move(reader).finish([&] {
            // The extension is optional inside its read result: the dereference yields the
            // optional, which may be empty, so a reference without an extension still reads
            // successfully. The id and the hash have no such allowance.
            return WorkspaceAssetReference{*id, *hash, std::move(*extension)};
        });
    });
}

// The kind passed along decides which stored values reach hydrate_reference; the text "null or a
// map" describes what is expected here and should change together with that kind.
Hydrated<std::optional<WorkspaceAssetReference>> hydrate_optional_reference(
    const crdt::Document& document, crdt::ObjectId map, std::string_view key) {
    return hydrate_unless_null(document, map, key, crdt::ValueKind::map, "null or a map",
                               hydrate_reference);
}

WriteResult reconcile_reference(const WorkspaceAssetReference& reference, const Slot& slot) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        return FieldWriter(slot.document, map)
            .write("document_asset_id", reference.document_asset_id, reconcile_document_asset_id)
            .write("content_hash", reference.content_hash, reconcile_content_hash)
            .write("content_extension", reference.content_extension,
                   opt_asset_content_extension::reconcile)
            .finish();
    });
}

// An absent reference is written as null instead of being skipped, so a reference stored earlier
// does not survive its removal in memory.
WriteResult reconcile_optional_reference(const std::optional<WorkspaceAssetReference>& reference,
                                         const Slot& slot) {
    return reference ? reconcile_reference(*reference, slot) : reconcile_null(slot);
}

namespace opt_asset_content_extension {

Hydrated<std::optional<AssetContentExtension>> hydrate(const crdt::Document& document,
                                                       crdt::ObjectId map, std::string_view key) {
    return hydrate_unless_null(document, map, key, crdt::ValueKind::string, "null or a string",
                               hydrate_extension);
}

// None becomes null rather than an empty string, since a stored string would be handed to the
// extension's conversion on the next read.
WriteResult reconcile(const std::optional<AssetContentExtension>& extension, const Slot& slot) {
    return extension ? reconcile_string(extension->text(), slot) : reconcile_null(slot);
}

}  // namespace opt_asset_content_extension

}  // namespace orvella::documents::surgeon::assets
