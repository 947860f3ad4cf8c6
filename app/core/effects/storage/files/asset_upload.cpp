/*
 * Turns an asset upload record into the bytes of its durable file and back. On the way out,
 * to_payload flattens the typed record into a plain body, which the codec's write lays out as a
 * CBOR map. On the way in, the codec's read rebuilds that body, and from_payload then checks the
 * phase and the encrypted bytes before it builds the typed record. The key numbers in write and
 * read must agree, so the two change together.
 */
#include "app/core/effects/storage/files/asset_upload.hpp"

#include <optional>

#include "app/core/effects/storage/files/cbor_fields.hpp"

namespace orvella::effects::storage::files {

using asset_upload::WorkspaceAssetUploadRecordV1;
using Codec = record::CborCodec<WorkspaceAssetUploadRecordV1>;

void Codec::write(cbor::Writer& writer, const Body& body) {
    // The count is written before the entries and nothing closes the map, so it must equal the
    // number of key and value pairs below; a new field needs it raised.
    writer.map(6);
    writer.unsigned_integer(0);
    writer.unsigned_integer(body.phase);
    writer.unsigned_integer(1);
    writer.unsigned_integer(body.ring_generation);
    writer.unsigned_integer(2);
    cbor::write_id(writer, body.document_id);
    writer.unsigned_integer(3);
    cbor::write_id(writer, body.asset_id);
    writer.unsigned_integer(4);
    cbor::write_id(writer, body.request_id);
    writer.unsigned_integer(5);
    writer.bytes(body.encrypted_bytes);
}

// Fields are gathered as optionals because entries may come in any order or not at all. A repeated
// key overwrites the earlier value, so the last one wins.
Codec::Body Codec::read(cbor::Reader& reader) {
    std::optional<std::uint8_t> phase;
    std::optional<std::uint32_t> ring_generation;
    std::optional<api::id::WorkspaceAssetDocumentId> document_id;
    std::optional<api::id::WorkspaceAssetPublicId> asset_id;
    std::optional<api::id::RequestId> request_id;
    std::optional<std::vector<std::uint8_t>> encrypted_bytes;
    reader.map([&](std::int64_t key) {
        switch (key) {
            case 0:
                // The bound is checked before the cast, so a stored 256 fails to decode instead of
                // wrapping to 0.
                phase = static_cast<std::uint8_t>(reader.unsigned_integer(UINT8_MAX));
                break;
            case 1:
                ring_generation = static_cast<std::uint32_t>(reader.unsigned_integer(UINT32_MAX));
                break;
            case 2:
                document_id = cbor::read_id<api::id::kind::WorkspaceAssetDocumentId>(reader);
                break;
            case 3:
                asset_id = cbor::read_id<api::id::kind::WorkspaceAssetPublicId>(reader);
                break;
            case 4:
                request_id = cbor::read_id<api::id::kind::RequestId>(reader);
                break;
            case 5: {
                const auto bytes = reader.bytes();
                // The span only views the reader's input; the copy lets the body outlive it.
                encrypted_bytes.emplace(bytes.begin(), bytes.end());
                break;
            }
            default:
                // The value of an unknown key must still be consumed, or the map would take it for
                // the next key.
                reader.skip();
        }
    });
    // Presence is checked once the map has ended; the first missing field in this order is the one
    // reported.
    return Body{cbor::required(phase, "WorkspaceAssetUploadRecordV1::phase"),
                cbor::required(ring_generation, "WorkspaceAssetUploadRecordV1::ring_generation"),
                cbor::required(document_id, "WorkspaceAssetUploadRecordV1::document_id"),
                cbor::required(asset_id, "WorkspaceAssetUploadRecordV1::asset_id"),
                cbor::required(request_id, "WorkspaceAssetUploadRecordV1::request_id"),
                cbor::required(encrypted_bytes, "WorkspaceAssetUploadRecordV1::encrypted_bytes")};
}

namespace asset_upload {

namespace {
FileError decode_error(const char* text) {
    return FileError{FileError::Decode{text}};
}
}  // namespace

Result<StoragePayload, FileError> WorkspaceAssetUploadRecord::to_payload() const {
    return record::encode(format_version,
                          WorkspaceAssetUploadRecordV1{
                              static_cast<std::uint8_t>(phase), ring_generation.value(),
                              document_id, asset_id, request_id, encrypted_bytes.bytes()})
        .transform(
            [](std::vector<std::uint8_t> bytes) { return StoragePayload{std::move(bytes)}; });
}

Result<WorkspaceAssetUploadRecord, FileError> WorkspaceAssetUploadRecord::from_payload(
    StoragePayload payload) {
    auto body =
        record::decode<WorkspaceAssetUploadRecordV1>(format_version, std::move(payload.bytes));
    if (!body) {
        return Unexpected(std::move(body).error());
    }
    // The codec accepts any number that fits a byte, so the range is checked here, before the cast
    // below can make a phase with no enumerator. This relies on Inflight being the highest phase.
    if (body->phase > static_cast<std::uint8_t>(WorkspaceUploadPhase::Inflight)) {
        return Unexpected(decode_error("workspace asset upload record has an invalid phase"));
    }
    // The bytes pass through the payload type's own validation, and a refusal becomes a decode
    // error of this record.
    auto encrypted = encryption::encrypted_payload::EncryptedPayload::from_bytes(
        std::move(body->encrypted_bytes));
    if (!encrypted) {
        return Unexpected(
            decode_error("workspace asset upload record has invalid encrypted bytes"));
    }
    return WorkspaceAssetUploadRecord{static_cast<WorkspaceUploadPhase>(body->phase),
                                      api::ring::RingGeneration(body->ring_generation),
                                      body->document_id,
                                      body->asset_id,
                                      body->request_id,
                                      std::move(encrypted).value()};
}

}  // namespace asset_upload
}  // namespace orvella::effects::storage::files
