/*
 * Converts accepted workspace records and asset records to file bytes and back. On the way out, a
 * record is flattened into a version 1 body of plain numbers, ids and bytes, written as a CBOR map
 * with small integer keys and wrapped under its format_version. On the way in, record::decode
 * gives the body back, and from_payload checks the version type and the encrypted bytes before it
 * builds the record. Each writer and its reader are tied together only by the integer keys, so a
 * key must keep its meaning on both sides.
 */
#include "app/core/effects/storage/files/accepted.hpp"

#include <optional>
#include <span>

#include "app/core/effects/storage/files/cbor_fields.hpp"

namespace orvella::effects::storage::files {

namespace {

using api::workspace::asset::WorkspaceAssetBinding;
using api::workspace::versions::WorkspaceVersionKind;
using encryption::encrypted_payload::EncryptedPayload;

FileError decode_error(const char* text) {
    return FileError{FileError::Decode{text}};
}

// Copies the bytes out, so the result does not depend on the reader's buffer.
std::vector<std::uint8_t> read_byte_string(cbor::Reader& reader) {
    const auto bytes = reader.bytes();
    return {bytes.begin(), bytes.end()};
}

// A named function so that both to_payload methods can pass it to transform on the successful
// result.
StoragePayload as_payload(std::vector<std::uint8_t> bytes) {
    return {std::move(bytes)};
}

// Keeps the order and any duplicates; from_payload rebuilds the cursors from these numbers.
std::vector<std::uint32_t> unreadable_cursors_of(
    const std::vector<api::workspace::versions::Cursor>& cursors) {
    std::vector<std::uint32_t> values;
    values.reserve(cursors.size());
    for (const auto& cursor : cursors) {
        values.push_back(cursor.value());
    }
    return values;
}

}  // namespace

void record::CborCodec<WorkspaceAssetBinding>::write(cbor::Writer& writer,
                                                     const WorkspaceAssetBinding& binding) {
    // The header announces the number of pairs, so it must equal the keys written below.
    writer.map(2);
    writer.unsigned_integer(0);
    cbor::write_id(writer, binding.asset_id);
    writer.unsigned_integer(1);
    cbor::write_id(writer, binding.document_id);
}

WorkspaceAssetBinding record::CborCodec<WorkspaceAssetBinding>::read(cbor::Reader& reader) {
    // Starting empty lets a key that never appears be told from one that does.
    std::optional<api::id::WorkspaceAssetPublicId> id;
    std::optional<api::id::WorkspaceAssetDocumentId> document_id;
    reader.map([&](std::int64_t key) {
        if (key == 0) {
            id = cbor::read_id<api::id::kind::WorkspaceAssetPublicId>(reader);
        } else if (key == 1) {
            document_id = cbor::read_id<api::id::kind::WorkspaceAssetDocumentId>(reader);
        } else {
            // An unknown key's value still has to be consumed, or the reader would take it for the
            // next key.
            reader.skip();
        }
    });
    return {cbor::required(id, "StoredWorkspaceAssetBinding::id"),
            cbor::required(document_id, "StoredWorkspaceAssetBinding::document_id")};
}

using accepted::AcceptedWorkspaceRecord;
using accepted::AcceptedWorkspaceV1;

namespace {

// Version 1's fields in their stored order, the snapshot written from wherever it is held: the
// record's own payload is written without a copy into the body first.
void write_v1(cbor::Writer& writer, const AcceptedWorkspaceV1& body,
              std::span<const std::uint8_t> encrypted_snapshot) {
    // An empty cursor list is left out altogether, so this count must follow the same condition as
    // the block at the end. With no unreadable cursors the map has 7 pairs, keys 0 to 6; with two
    // of them it has 8, and key 7 holds an array of 2.
    writer.map(body.unreadable_cursors.empty() ? 7 : 8);
    writer.unsigned_integer(0);
    writer.unsigned_integer(body.snapshot_ring_generation);
    writer.unsigned_integer(1);
    writer.unsigned_integer(body.version_type);
    writer.unsigned_integer(2);
    writer.unsigned_integer(body.cursor);
    writer.unsigned_integer(3);
    writer.array(body.assets.size());
    for (const auto& binding : body.assets) {
        record::CborCodec<WorkspaceAssetBinding>::write(writer, binding);
    }
    writer.unsigned_integer(4);
    writer.array(body.heads.size());
    for (const auto& head : body.heads) {
        writer.text(head);
    }
    writer.unsigned_integer(5);
    // Writes the span that was passed in, not body.encrypted_snapshot, which is empty when
    // to_payload calls.
    writer.bytes(encrypted_snapshot);
    writer.unsigned_integer(6);
    writer.unsigned_integer(body.manifest_ring_generation);
    if (!body.unreadable_cursors.empty()) {
        writer.unsigned_integer(7);
        writer.array(body.unreadable_cursors.size());
        for (const auto cursor : body.unreadable_cursors) {
            writer.unsigned_integer(cursor);
        }
    }
}

}  // namespace

void record::CborCodec<AcceptedWorkspaceV1>::write(cbor::Writer& writer,
                                                   const AcceptedWorkspaceV1& body) {
    // A body that stands alone holds its own snapshot, so that is the one passed.
    write_v1(writer, body, body.encrypted_snapshot);
}

AcceptedWorkspaceV1 record::CborCodec<AcceptedWorkspaceV1>::read(cbor::Reader& reader) {
    std::optional<std::uint32_t> snapshot_ring_generation;
    std::optional<std::uint8_t> version_type;
    std::optional<std::uint32_t> cursor;
    std::optional<std::vector<WorkspaceAssetBinding>> assets;
    std::optional<std::vector<std::string>> heads;
    std::optional<std::vector<std::uint8_t>> encrypted_snapshot;
    std::optional<std::uint32_t> manifest_ring_generation;
    // Not optional, unlike the others: the writer omits key 7 when there is nothing to list, so
    // absence simply means an empty list.
    std::vector<std::uint32_t> unreadable_cursors;
    reader.map([&](std::int64_t key) {
        switch (key) {
            case 0:
                // Each limit matches the width of the field it fills, UINT32_MAX here and
                // UINT8_MAX for the version type; a field that changes its type needs both its
                // limit and its cast changed.
                snapshot_ring_generation =
                    static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX));
                break;
            case 1:
                version_type = static_cast<std::uint8_t>(reader.unsigned_integer(UINT8_MAX));
                break;
            case 2:
                cursor = static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX));
                break;
            case 3:
                // The list is created before its items are read, so an empty array counts as
                // present and does not trip the required check below. If the key came twice, the
                // later list would replace the earlier one.
                assets.emplace();
                reader.array(
                    [&] { assets->push_back(CborCodec<WorkspaceAssetBinding>::read(reader)); });
                break;
            case 4:
                heads.emplace();
                reader.array([&] { heads->push_back(reader.text()); });
                break;
            case 5:
                encrypted_snapshot = read_byte_string(reader);
                break;
            case 6:
                manifest_ring_generation =
                    static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX));
                break;
            case 7:
                // Makes a repeated key replace the list instead of adding to it.
                unreadable_cursors.clear();
                reader.array([&] {
                    unreadable_cursors.push_back(
                        static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX)));
                });
                break;
            default:
                reader.skip();
        }
    });
    // The values stand in the order of the body's members, which here is the same as the key
    // order.
    return {
        cbor::required(snapshot_ring_generation, "AcceptedWorkspaceV1::snapshot_ring_generation"),
        cbor::required(version_type, "AcceptedWorkspaceV1::version_type"),
        cbor::required(cursor, "AcceptedWorkspaceV1::cursor"),
        cbor::required(assets, "AcceptedWorkspaceV1::assets"),
        cbor::required(heads, "AcceptedWorkspaceV1::heads"),
        cbor::required(encrypted_snapshot, "AcceptedWorkspaceV1::encrypted_snapshot"),
        cbor::required(manifest_ring_generation, "AcceptedWorkspaceV1::manifest_ring_generation"),
        std::move(unreadable_cursors)};
}

Result<StoragePayload, FileError> AcceptedWorkspaceRecord::to_payload() const {
    cbor::Writer body;
    // The snapshot member of the temporary body is left as {} and the real bytes go in as the last
    // argument. Whoever adds a field to the body must place its value here at the right position,
    // since the list is positional.
    write_v1(body,
             AcceptedWorkspaceV1{snapshot_ring_generation.value(),
                                 static_cast<std::uint8_t>(manifest.version_kind),
                                 manifest.cursor.value(),
                                 manifest.asset_bindings,
                                 heads.texts,
                                 {},
                                 manifest.ring_generation.value(),
                                 unreadable_cursors_of(unreadable_versions)},
             encrypted_snapshot.bytes());
    // The body is already encoded at this point, so it is sealed directly instead of going through
    // record::encode as the asset record does.
    return record::seal(format_version, std::move(body).output()).transform(as_payload);
}

Result<AcceptedWorkspaceRecord, FileError> AcceptedWorkspaceRecord::from_payload(
    StoragePayload payload) {
    auto body = record::decode<AcceptedWorkspaceV1>(format_version, std::move(payload.bytes));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    // Checked while it is still a number, before the cast to the enum further down. Change is the
    // highest value let through; the field is unsigned, so no lower bound is needed.
    if (body->version_type > static_cast<std::uint8_t>(WorkspaceVersionKind::Change)) {
        return Unexpected(decode_error("accepted workspace record has an invalid version type"));
    }
    // Moves the bytes out of the body, which must not be read for them afterwards. The other
    // fields stay usable.
    auto snapshot = EncryptedPayload::from_bytes(std::move(body->encrypted_snapshot));
    if (!snapshot) {
        return Unexpected(
            decode_error("accepted workspace record has invalid encrypted snapshot bytes"));
    }
    std::vector<api::workspace::versions::Cursor> unreadable;
    for (const auto cursor : body->unreadable_cursors) {
        unreadable.emplace_back(cursor);
    }
    // The body holds two ring generations, one for the manifest and one for the snapshot. Both are
    // wrapped in the same type, so swapping them would still compile.
    return AcceptedWorkspaceRecord{
        document::DocumentHeads{std::move(body->heads)}, std::move(snapshot).value(),
        manifest::AcceptedWorkspaceVersion{
            api::ring::RingGeneration(body->manifest_ring_generation),
            static_cast<WorkspaceVersionKind>(body->version_type),
            api::workspace::versions::Cursor(body->cursor), std::move(body->assets)},
        api::ring::RingGeneration(body->snapshot_ring_generation), std::move(unreadable)};
}

using asset_binding::AcceptedWorkspaceAssetRecord;
using asset_binding::AcceptedWorkspaceAssetV1;

void record::CborCodec<AcceptedWorkspaceAssetV1>::write(cbor::Writer& writer,
                                                        const AcceptedWorkspaceAssetV1& body) {
    // All four fields are written every time, so the count is fixed, unlike that of the workspace
    // record.
    writer.map(4);
    writer.unsigned_integer(0);
    writer.unsigned_integer(body.ring_generation);
    writer.unsigned_integer(1);
    // The document id comes before the asset id here, while in WorkspaceAssetBinding the asset id
    // has the lower key. The two layouts are separate and their keys cannot be exchanged.
    cbor::write_id(writer, body.document_id);
    writer.unsigned_integer(2);
    cbor::write_id(writer, body.asset_id);
    writer.unsigned_integer(3);
    writer.bytes(body.encrypted_bytes);
}

AcceptedWorkspaceAssetV1 record::CborCodec<AcceptedWorkspaceAssetV1>::read(cbor::Reader& reader) {
    std::optional<std::uint32_t> ring_generation;
    std::optional<api::id::WorkspaceAssetDocumentId> document_id;
    std::optional<api::id::WorkspaceAssetPublicId> asset_id;
    std::optional<std::vector<std::uint8_t>> encrypted_bytes;
    reader.map([&](std::int64_t key) {
        switch (key) {
            case 0:
                ring_generation = static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX));
                break;
            case 1:
                document_id = cbor::read_id<api::id::kind::WorkspaceAssetDocumentId>(reader);
                break;
            case 2:
                asset_id = cbor::read_id<api::id::kind::WorkspaceAssetPublicId>(reader);
                break;
            case 3:
                encrypted_bytes = read_byte_string(reader);
                break;
            default:
                // Steps over the value of an unknown key, so a map with extra keys can still be
                // read.
                reader.skip();
        }
    });
    // All four fields are required; none has a default as the unreadable cursors do.
    return {cbor::required(ring_generation, "AcceptedWorkspaceAssetV1::ring_generation"),
            cbor::required(document_id, "AcceptedWorkspaceAssetV1::document_id"),
            cbor::required(asset_id, "AcceptedWorkspaceAssetV1::asset_id"),
            cbor::required(encrypted_bytes, "AcceptedWorkspaceAssetV1::encrypted_bytes")};
}

Result<StoragePayload, FileError> AcceptedWorkspaceAssetRecord::to_payload() const {
    // The method is const, so the record keeps its encrypted bytes and the body gets its own.
    return record::encode(format_version,
                          AcceptedWorkspaceAssetV1{ring_generation.value(), document_id, asset_id,
                                                   encrypted_bytes.bytes()})
        .transform(as_payload);
}

Result<AcceptedWorkspaceAssetRecord, FileError> AcceptedWorkspaceAssetRecord::from_payload(
    StoragePayload payload) {
    auto body = record::decode<AcceptedWorkspaceAssetV1>(format_version, std::move(payload.bytes));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    // The only check left to make here: the ids already have their types from the codec, and the
    // ring generation is simply wrapped.
    auto bytes = EncryptedPayload::from_bytes(std::move(body->encrypted_bytes));
    if (!bytes) {
        return Unexpected(
            decode_error("accepted workspace asset record has invalid encrypted bytes"));
    }
    return AcceptedWorkspaceAssetRecord{api::ring::RingGeneration(body->ring_generation),
                                        body->document_id, body->asset_id,
                                        std::move(bytes).value()};
}

}  // namespace orvella::effects::storage::files
