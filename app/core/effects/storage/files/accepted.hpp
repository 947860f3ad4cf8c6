// What the server has accepted, remembered so the workspace opens warm: the accepted workspace
// ("accepted.workspace") and each accepted asset ("accepted.asset"), both in the durable envelope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/api/id.hpp"
#include "app/core/api/ring/generation.hpp"
#include "app/core/effects/document/trace.hpp"
#include "app/core/effects/storage/files/manifest.hpp"
#include "app/core/effects/storage/files/record.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/encrypted_payload.hpp"

namespace orvella::effects::storage::files {

using payload::StoragePayload;
using stored::FileError;

namespace accepted {

struct AcceptedWorkspaceRecord {
    static constexpr std::uint16_t format_version = 1;

    document::DocumentHeads heads;
    encryption::encrypted_payload::EncryptedPayload encrypted_snapshot;
    manifest::AcceptedWorkspaceVersion manifest;
    api::ring::RingGeneration snapshot_ring_generation;
    // The changes of the manifest's ring up to its cursor kept out on this device (sealed to
    // other keys, bytes that do not authenticate or are no age file, or that open to no change it
    // loads): none of them is in the snapshot.
    std::vector<api::workspace::versions::Cursor> unreadable_versions = {};

    Result<StoragePayload, FileError> to_payload() const;
    static Result<AcceptedWorkspaceRecord, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const AcceptedWorkspaceRecord&,
                           const AcceptedWorkspaceRecord&) = default;
};

// The stored body, version 1: a map of seven entries keyed 0 to 6, and an eighth keyed 7 when
// changes were kept out (a reader that does not know it skips it).
struct AcceptedWorkspaceV1 {
    std::uint32_t snapshot_ring_generation = 0;
    std::uint8_t version_type = 0;
    std::uint32_t cursor = 0;
    std::vector<api::workspace::asset::WorkspaceAssetBinding> assets;
    std::vector<std::string> heads;
    std::vector<std::uint8_t> encrypted_snapshot;
    std::uint32_t manifest_ring_generation = 0;
    std::vector<std::uint32_t> unreadable_cursors = {};
};

}  // namespace accepted

namespace asset_binding {

struct AcceptedWorkspaceAssetRecord {
    static constexpr std::uint16_t format_version = 1;

    api::ring::RingGeneration ring_generation;
    api::id::WorkspaceAssetDocumentId document_id;
    api::id::WorkspaceAssetPublicId asset_id;
    encryption::encrypted_payload::EncryptedPayload encrypted_bytes;

    Result<StoragePayload, FileError> to_payload() const;
    static Result<AcceptedWorkspaceAssetRecord, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const AcceptedWorkspaceAssetRecord&,
                           const AcceptedWorkspaceAssetRecord&) = default;
};

// The stored body, version 1: a map of four entries keyed 0 to 3.
struct AcceptedWorkspaceAssetV1 {
    std::uint32_t ring_generation = 0;
    api::id::WorkspaceAssetDocumentId document_id;
    api::id::WorkspaceAssetPublicId asset_id;
    std::vector<std::uint8_t> encrypted_bytes;
};

}  // namespace asset_binding

template <>
struct record::CborCodec<api::workspace::asset::WorkspaceAssetBinding> {
    static void write(cbor::Writer& writer, const api::workspace::asset::WorkspaceAssetBinding& b);
    static api::workspace::asset::WorkspaceAssetBinding read(cbor::Reader& reader);
};

template <>
struct record::CborCodec<accepted::AcceptedWorkspaceV1> {
    static void write(cbor::Writer& writer, const accepted::AcceptedWorkspaceV1& body);
    static accepted::AcceptedWorkspaceV1 read(cbor::Reader& reader);
};

template <>
struct record::CborCodec<asset_binding::AcceptedWorkspaceAssetV1> {
    static void write(cbor::Writer& writer, const asset_binding::AcceptedWorkspaceAssetV1& body);
    static asset_binding::AcceptedWorkspaceAssetV1 read(cbor::Reader& reader);
};

}  // namespace orvella::effects::storage::files
