// effects::document::DownloadedVersion: what the document worker reads of one workspace version
// downloaded from the server: whether it is the whole document or the changes since the
// previous version, and its encrypted payload.
#pragma once

#include <cstdint>

#include "app/core/encryption/encrypted_payload.hpp"

namespace orvella::effects::document {

enum class VersionKind : std::uint32_t {
    // A full save of the workspace document.
    Snapshot,
    // An incremental save.
    Change,
};

struct DownloadedVersion {
    VersionKind kind = VersionKind::Change;
    encryption::encrypted_payload::EncryptedPayload encrypted_payload;

    friend bool operator==(const DownloadedVersion&, const DownloadedVersion&) = default;
};

}  // namespace orvella::effects::document
