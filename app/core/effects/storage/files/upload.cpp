#include "app/core/effects/storage/files/upload.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/cbor_fields.hpp"
#include "app/core/effects/storage/files/toml_record.hpp"

namespace orvella::effects::storage::files {

using api::workspace::asset::WorkspaceAssetBinding;
using upload::StoredWorkspaceUpload;
using Codec = record::CborCodec<StoredWorkspaceUpload>;
using BindingCodec = record::CborCodec<WorkspaceAssetBinding>;

void Codec::write(cbor::Writer& writer, const Body& body) {
    writer.map(8);
    writer.unsigned_integer(0);
    writer.unsigned_integer(body.phase);
    writer.unsigned_integer(1);
    cbor::write_id(writer, body.operation_id);
    writer.unsigned_integer(2);
    writer.unsigned_integer(body.basis_ring_generation);
    writer.unsigned_integer(3);
    writer.array(body.heads.size());
    for (const auto& head : body.heads) {
        writer.text(head);
    }
    writer.unsigned_integer(4);
    writer.array(body.asset_bindings.size());
    for (const auto& binding : body.asset_bindings) {
        BindingCodec::write(writer, binding);
    }
    writer.unsigned_integer(5);
    writer.bytes(body.encrypted_payload);
    writer.unsigned_integer(6);
    writer.unsigned_integer(body.basis_cursor);
    writer.unsigned_integer(7);
    writer.unsigned_integer(body.ring_generation);
}

Codec::Body Codec::read(cbor::Reader& reader) {
    std::optional<std::uint8_t> phase;
    std::optional<api::id::WorkspaceVersionOperationId> operation_id;
    std::optional<std::uint32_t> basis_ring_generation;
    std::optional<std::vector<std::string>> heads;
    std::optional<std::vector<WorkspaceAssetBinding>> asset_bindings;
    std::optional<std::vector<std::uint8_t>> encrypted_payload;
    std::optional<std::uint32_t> basis_cursor;
    std::optional<std::uint32_t> ring_generation;
    const auto u32 = [&reader] {
        return static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX));
    };
    reader.map([&](std::int64_t key) {
        switch (key) {
            case 0:
                phase = static_cast<std::uint8_t>(reader.unsigned_integer(UINT8_MAX));
                break;
            case 1:
                operation_id = cbor::read_id<api::id::kind::WorkspaceVersionOperationId>(reader);
                break;
            case 2:
                basis_ring_generation = u32();
                break;
            case 3:
                heads.emplace();
                reader.array([&] { heads->push_back(reader.text()); });
                break;
            case 4:
                asset_bindings.emplace();
                reader.array([&] { asset_bindings->push_back(BindingCodec::read(reader)); });
                break;
            case 5: {
                const auto bytes = reader.bytes();
                encrypted_payload.emplace(bytes.begin(), bytes.end());
                break;
            }
            case 6:
                basis_cursor = u32();
                break;
            case 7:
                ring_generation = u32();
                break;
            default:
                reader.skip();
        }
    });
    return Body{
        cbor::required(phase, "StoredWorkspaceUpload::phase"),
        cbor::required(operation_id, "StoredWorkspaceUpload::operation_id"),
        cbor::required(basis_ring_generation, "StoredWorkspaceUpload::basis_ring_generation"),
        cbor::required(heads, "StoredWorkspaceUpload::heads"),
        cbor::required(asset_bindings, "StoredWorkspaceUpload::asset_bindings"),
        cbor::required(encrypted_payload, "StoredWorkspaceUpload::encrypted_payload"),
        cbor::required(basis_cursor, "StoredWorkspaceUpload::basis_cursor"),
        cbor::required(ring_generation, "StoredWorkspaceUpload::ring_generation")};
}

}  // namespace orvella::effects::storage::files

namespace orvella::effects::storage::files::upload {

namespace {

using api::ring::RingGeneration;
using api::workspace::versions::Cursor;

constexpr std::string_view too_large = "workspace upload exceeds the storage limit";

FileError decode_error(std::string_view text) {
    return FileError{FileError::Decode{std::string(text)}};
}

StoredWorkspaceUpload stored(const WorkspaceUpload& upload) {
    const auto& metadata = upload.metadata;
    return {static_cast<std::uint8_t>(metadata.phase),
            metadata.operation_id,
            metadata.basis.ring_generation.value(),
            metadata.heads.texts,
            metadata.asset_bindings,
            upload.encrypted_payload.bytes(),
            metadata.basis.cursor.value(),
            metadata.ring_generation.value()};
}

// One map and nothing after it; the decoder's own description otherwise.
Result<StoredWorkspaceUpload, FileError> read_stored(std::span<const std::uint8_t> bytes) {
    storage::files::cbor::Reader reader(bytes);
    try {
        auto body = storage::files::record::CborCodec<StoredWorkspaceUpload>::read(reader);
        if (!reader.at_end()) {
            return Unexpected(decode_error("workspace upload contains trailing data"));
        }
        return body;
    } catch (const storage::files::cbor::DecodeError& error) {
        return Unexpected(decode_error(error.what()));
    }
}

}  // namespace

Result<StoragePayload, FileError> WorkspaceUploadRecord::to_payload() const {
    auto bytes = storage::files::record::encode_item(stored(upload));
    if (bytes.size() > maximum_upload_size) {
        return Unexpected(FileError{FileError::Encode{std::string(too_large)}});
    }
    return StoragePayload{std::move(bytes)};
}

Result<WorkspaceUploadRecord, FileError> WorkspaceUploadRecord::from_payload(
    StoragePayload payload) {
    if (payload.bytes.size() > maximum_upload_size) {
        return Unexpected(decode_error(too_large));
    }
    auto body = read_stored(payload.bytes);
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    if (body->phase > static_cast<std::uint8_t>(WorkspaceUploadPhase::Inflight)) {
        return Unexpected(decode_error("workspace upload record has an invalid phase"));
    }
    auto encrypted = encryption::encrypted_payload::EncryptedPayload::from_bytes(
        std::move(body->encrypted_payload));
    if (!encrypted) {
        return Unexpected(decode_error("workspace upload record has invalid encrypted bytes"));
    }
    return WorkspaceUploadRecord{
        {std::move(encrypted).value(),
         {static_cast<WorkspaceUploadPhase>(body->phase),
          body->operation_id,
          {RingGeneration(body->basis_ring_generation), Cursor(body->basis_cursor)},
          RingGeneration(body->ring_generation),
          DocumentHeads{std::move(body->heads)},
          std::move(body->asset_bindings)}}};
}

namespace {

constexpr std::array<std::string_view, 2> phase_names = {to_string(WorkspaceUploadPhase::Pending),
                                                         to_string(WorkspaceUploadPhase::Inflight)};

WorkspaceUploadBasis read_basis(const api::json::Value& value) {
    api::json::ObjectReader object(value, "struct WorkspaceUploadBasis");
    // Other keys of the basis are left unread: the file is lenient.
    return {object.required<RingGeneration>("ring_generation"), object.required<Cursor>("cursor")};
}

}  // namespace

Result<WorkspaceUploadMetadataFile, FileError> WorkspaceUploadMetadataFile::from_payload(
    const StoragePayload& payload) {
    using storage::files::toml_record::from_payload;
    return from_payload<WorkspaceUploadMetadataFile>(payload, [](api::json::ObjectReader& object) {
        const auto phase = api::json::read_name<WorkspaceUploadPhase>(
            object.required_value("phase"), phase_names, "enum WorkspaceUploadPhase");
        auto operation_id = object.required<api::id::WorkspaceVersionOperationId>("operation_id");
        auto basis = read_basis(object.required_value("basis"));
        auto ring_generation = object.required<RingGeneration>("ring_generation");
        auto heads = object.required<std::vector<std::string>>("heads");
        auto bindings = object.optional<std::vector<api::workspace::asset::WorkspaceAssetBinding>>(
            "asset_bindings");
        return WorkspaceUploadMetadataFile{
            {phase, operation_id, basis, ring_generation, DocumentHeads{std::move(heads)},
             std::move(bindings).value_or(
                 std::vector<api::workspace::asset::WorkspaceAssetBinding>{})}};
    });
}

}  // namespace orvella::effects::storage::files::upload
