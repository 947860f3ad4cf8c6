// The TOML state files of the core: the device, the current session, the cloud snapshot of a
// client, the ring of a generation and the reference of a local asset; and the two identity
// files, which hold encrypted bytes as they are. Reading is lenient where the server's values
// are strict: unknown keys are ignored and a few old key names are read as aliases.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/ring/ring.hpp"
#include "app/core/documents/assets/asset_reference.hpp"
#include "app/core/effects/environment.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::effects::storage::files {

using payload::StoragePayload;
using stored::FileError;

// "device.toml" at the environment root: the device's identity as the shell first reported it.
struct DeviceFile {
    api::id::DevicePublicId device_id;

    static layout::DeviceMetadataFilePath path(environment::RuntimeKind kind);
    Result<StoragePayload, FileError> to_payload() const;
    static Result<DeviceFile, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const DeviceFile&, const DeviceFile&) = default;
};

enum class CurrentSessionStatus : std::uint32_t { Active, LoggedOut, Invalidated };

// "current-session.toml" at the environment root: who the device is signed in as.
struct CurrentSessionFile {
    api::id::UserPublicId user_public_id;
    api::id::ClientPublicId client_public_id;
    CurrentSessionStatus status = CurrentSessionStatus::Active;

    Result<StoragePayload, FileError> to_payload() const;
    static Result<CurrentSessionFile, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const CurrentSessionFile&, const CurrentSessionFile&) = default;
};

// "cloud.toml" of a client: the last client snapshot and when it was received.
struct CloudFile {
    temporal::time::Instant received_at;
    api::client::ClientSnapshot snapshot;

    Result<StoragePayload, FileError> to_payload() const;
    static Result<CloudFile, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const CloudFile&, const CloudFile&) = default;
};

// "ring.toml" of a generation.
struct RingFile {
    api::ring::RingGeneration generation;
    std::vector<encryption::recipient::Recipient> recipients;

    static RingFile from(const api::ring::Ring& ring) { return {ring.generation, ring.recipients}; }
    Result<StoragePayload, FileError> to_payload() const;
    static Result<RingFile, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const RingFile&, const RingFile&) = default;
};

// "reference.toml" of a local asset.
struct WorkspaceAssetReferenceFile {
    api::ring::RingGeneration ring_generation;
    api::id::WorkspaceAssetDocumentId document_id;
    documents::assets::AssetContentHash content_hash;
    std::optional<documents::assets::AssetContentExtension> content_extension;

    Result<StoragePayload, FileError> to_payload() const;
    static Result<WorkspaceAssetReferenceFile, FileError> from_payload(StoragePayload payload);
    friend bool operator==(const WorkspaceAssetReferenceFile&,
                           const WorkspaceAssetReferenceFile&) = default;
};

// "identity" and "identity.pending": the identity encrypted under the passphrase, byte for byte.
template <class Kind>
struct EncryptedIdentityFile {
    encryption::encrypted_payload::EncryptedPayload payload;

    Result<StoragePayload, FileError> to_payload() const { return StoragePayload{payload.bytes()}; }
    static Result<EncryptedIdentityFile, FileError> from_payload(StoragePayload stored) {
        return encryption::encrypted_payload::EncryptedPayload::from_bytes(std::move(stored.bytes))
            .transform([](auto checked) { return EncryptedIdentityFile{std::move(checked)}; })
            .transform_error([](const encryption::Error& error) {
                // The payload check's own words, without the identity's prefix.
                const auto* parse = orvella::get_if<encryption::Error::Parse>(&error.value);
                return FileError{FileError::Decode{parse ? parse->message : error.to_string()}};
            });
    }
    friend bool operator==(const EncryptedIdentityFile&, const EncryptedIdentityFile&) = default;
};

namespace kind {
struct Identity;
struct PendingIdentity;
}  // namespace kind

using IdentityFile = EncryptedIdentityFile<kind::Identity>;
using PendingIdentityFile = EncryptedIdentityFile<kind::PendingIdentity>;

}  // namespace orvella::effects::storage::files
