// The durable record of one asset upload ("pending.upload", then "inflight.upload", in the asset
// document's directory), so that an upload survives a restart and is sent exactly as prepared.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/upload_phase.hpp"
#include "app/core/effects/storage/files/record.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/encrypted_payload.hpp"

namespace orvella::effects::storage::files::asset_upload {

using document::WorkspaceUploadPhase;
using payload::StoragePayload;
using stored::FileError;

struct WorkspaceAssetUploadRecord {
    static constexpr std::uint16_t format_version = 1;

    WorkspaceUploadPhase phase = WorkspaceUploadPhase::Pending;
    api::ring::RingGeneration ring_generation;
    api::id::WorkspaceAssetDocumentId document_id;
    api::id::WorkspaceAssetPublicId asset_id;
    // Made when the pending record is created; its in-flight copy carries the same one.
    api::id::RequestId request_id;
    encryption::encrypted_payload::EncryptedPayload encrypted_bytes;

    Result<StoragePayload, FileError> to_payload() const;
    static Result<WorkspaceAssetUploadRecord, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const WorkspaceAssetUploadRecord&,
                           const WorkspaceAssetUploadRecord&) = default;
};

// The stored body, version 1: a map of six entries keyed 0 to 5 in field order.
struct WorkspaceAssetUploadRecordV1 {
    std::uint8_t phase = 0;
    std::uint32_t ring_generation = 0;
    api::id::WorkspaceAssetDocumentId document_id;
    api::id::WorkspaceAssetPublicId asset_id;
    api::id::RequestId request_id;
    std::vector<std::uint8_t> encrypted_bytes;
};

}  // namespace orvella::effects::storage::files::asset_upload

template <>
struct orvella::effects::storage::files::record::CborCodec<
    orvella::effects::storage::files::asset_upload::WorkspaceAssetUploadRecordV1> {
    using Body = orvella::effects::storage::files::asset_upload::WorkspaceAssetUploadRecordV1;
    static void write(cbor::Writer& writer, const Body& body);
    static Body read(cbor::Reader& reader);
};
