// The stored forms of a workspace upload: the CBOR record of the upload files ("pending.upload",
// "inflight.upload"), whole and without an envelope, and the TOML upload metadata files
// ("pending.toml", "inflight.toml"), which the core reads but never writes.
#pragma once

#include <cstddef>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/effects/storage/files/record.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::storage::files::upload {

using document::DocumentHeads;
using document::WorkspaceUpload;
using document::WorkspaceUploadBasis;
using document::WorkspaceUploadMetadata;
using document::WorkspaceUploadPhase;
using payload::StoragePayload;
using stored::FileError;

// On write and on read, inclusive.
inline constexpr std::size_t maximum_upload_size = 5'242'880;

struct WorkspaceUploadRecord {
    WorkspaceUpload upload;

    // Refuses an encoding over the limit.
    Result<StoragePayload, FileError> to_payload() const;
    // Refuses, in this order: an oversized file (unparsed), a malformed map, trailing bytes, a
    // phase other than pending or inflight, a payload the encrypted-payload parser refuses.
    static Result<WorkspaceUploadRecord, FileError> from_payload(StoragePayload payload);

    friend bool operator==(const WorkspaceUploadRecord&, const WorkspaceUploadRecord&) = default;
};

// The map stored in an upload file, eight entries keyed 0 to 7.
struct StoredWorkspaceUpload {
    std::uint8_t phase = 0;
    api::id::WorkspaceVersionOperationId operation_id;
    std::uint32_t basis_ring_generation = 0;
    std::vector<std::string> heads;
    std::vector<api::workspace::asset::WorkspaceAssetBinding> asset_bindings;
    std::vector<std::uint8_t> encrypted_payload;
    std::uint32_t basis_cursor = 0;
    std::uint32_t ring_generation = 0;
};

struct WorkspaceUploadMetadataFile {
    WorkspaceUploadMetadata metadata;

    // Lenient TOML: unknown keys, at the top and in the basis, are ignored; a missing
    // asset_bindings list is empty.
    static Result<WorkspaceUploadMetadataFile, FileError> from_payload(
        const StoragePayload& payload);

    friend bool operator==(const WorkspaceUploadMetadataFile&,
                           const WorkspaceUploadMetadataFile&) = default;
};

}  // namespace orvella::effects::storage::files::upload

template <>
struct orvella::effects::storage::files::record::CborCodec<
    orvella::effects::storage::files::upload::StoredWorkspaceUpload> {
    using Body = orvella::effects::storage::files::upload::StoredWorkspaceUpload;
    static void write(cbor::Writer& writer, const Body& body);
    static Body read(cbor::Reader& reader);
};
