/*
 * Checks the stored form of an asset upload: both phases read back equal, and damaged bodies are
 * refused with a fixed text. The damage is built below the record type, either field by field with
 * a cbor::Writer or through the V1 codec, and then sealed in a valid envelope so that the body
 * itself is what gets refused. The size limit is tested from the other side, as a failure of
 * to_payload.
 */
#include "app/core/effects/storage/files/asset_upload.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/core/effects/storage/files/cbor_fields.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"

namespace orvella::effects::storage::files::asset_upload {
namespace {

using testing::encrypted;

// Ids and ciphertext are new on every call, so two samples never compare equal; tests hold on to
// one and compare against that.
WorkspaceAssetUploadRecord sample(WorkspaceUploadPhase phase) {
    return {phase,
            api::ring::RingGeneration(4),
            api::id::WorkspaceAssetDocumentId::generate(),
            api::id::WorkspaceAssetPublicId::generate(),
            api::id::RequestId::generate(),
            encrypted(10)};
}

// Gives the error's text, or an empty string if the bytes were accepted.
std::string failure(std::vector<std::uint8_t> bytes) {
    const auto read = WorkspaceAssetUploadRecord::from_payload(StoragePayload{std::move(bytes)});
    return read ? "" : stored::to_string(read.error());
}

// A body written by hand: the fields given, in key order, with a valid envelope around it.
std::vector<std::uint8_t> stored_with(std::uint64_t phase, std::size_t asset_id_size,
                                      bool with_request_id) {
    // Lends its valid document id, request id and ciphertext to the body; phase, generation and
    // asset id are written separately below.
    const auto record = sample(WorkspaceUploadPhase::Pending);
    cbor::Writer writer;
    // The announced count has to match the pairs that follow. Without key 4 there are five, and
    // the map stays well formed but lacks a required field.
    writer.map(with_request_id ? 6 : 5);
    writer.unsigned_integer(0);
    writer.unsigned_integer(phase);
    writer.unsigned_integer(1);
    writer.unsigned_integer(4);
    writer.unsigned_integer(2);
    cbor::write_id(writer, record.document_id);
    writer.unsigned_integer(3);
    writer.bytes(std::vector<std::uint8_t>(asset_id_size, 1));
    if (with_request_id) {
        writer.unsigned_integer(4);
        cbor::write_id(writer, record.request_id);
    }
    writer.unsigned_integer(5);
    writer.bytes(record.encrypted_bytes.bytes());
    return record::seal(1, std::move(writer).output()).value();
}

TEST(WorkspaceAssetUploadRecord, ReadsBackEqualInBothPhases) {
    for (const auto phase : {WorkspaceUploadPhase::Pending, WorkspaceUploadPhase::Inflight}) {
        const auto record = sample(phase);
        const auto stored = record.to_payload().value();
        EXPECT_EQ(WorkspaceAssetUploadRecord::from_payload(stored), record);
        // The body is the six-entry map inside the envelope.
        EXPECT_EQ(record::open(1, stored.bytes).value().front(), 0xA6);
    }
}

TEST(WorkspaceAssetUploadRecord, RefusesEachDamageWithItsText) {
    // The phase 2 decodes as an integer and is refused only when it is turned into a
    // WorkspaceUploadPhase.
    EXPECT_EQ(failure(stored_with(2, 16, true)),
              "decode: workspace asset upload record has an invalid phase");
    EXPECT_EQ(failure(stored_with(0, 16, false)),
              "decode: invalid durable record body: missing value: "
              "WorkspaceAssetUploadRecordV1::request_id");
    // An id is 16 bytes long, so 15 already fails while the body is being decoded.
    EXPECT_TRUE(failure(stored_with(0, 15, true))
                    .starts_with("decode: invalid durable record body: byte slice length"));
    auto not_encrypted = sample(WorkspaceUploadPhase::Pending);
    cbor::Writer writer;
    // The 300 filler bytes are a valid CBOR byte string, so decoding succeeds and the refusal
    // comes from the check of the encrypted payload.
    record::CborCodec<WorkspaceAssetUploadRecordV1>::write(
        writer, {0, 4, not_encrypted.document_id, not_encrypted.asset_id, not_encrypted.request_id,
                 std::vector<std::uint8_t>(300, 7)});
    EXPECT_EQ(failure(record::seal(1, std::move(writer).output()).value()),
              "decode: workspace asset upload record has invalid encrypted bytes");
}

TEST(WorkspaceAssetUploadRecord, CannotStoreAnAssetBeyondTheLimit) {
    auto large = sample(WorkspaceUploadPhase::Pending);
    // The plaintext alone is as large as a whole body may be; the ids and the encryption's
    // overhead push it over the limit.
    large.encrypted_bytes = encrypted(record::maximum_body_size);
    EXPECT_EQ(stored::to_string(large.to_payload().error()),
              "encode: durable record body exceeds the workspace storage limit");
}

}  // namespace
}  // namespace orvella::effects::storage::files::asset_upload
