// For document runtime tests: the server's versions and this device's stored uploads around an
// encrypted payload. The worker reads only their kind and payload, so the rest is fixed.
#pragma once

#include <utility>

#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/encrypted_payload.hpp"

namespace orvella::document_runtime::testing {

using api::workspace::versions::WorkspaceVersionKind;

inline api::workspace::versions::WorkspaceVersion server_version(
    WorkspaceVersionKind kind, encryption::encrypted_payload::EncryptedPayload payload) {
    return {api::workspace::versions::Cursor(1),
            {kind, {api::ring::RingGeneration(1), std::move(payload)}, {}}};
}

inline effects::document::WorkspaceUpload stored_upload(
    encryption::encrypted_payload::EncryptedPayload payload) {
    return {std::move(payload), {}};
}

}  // namespace orvella::document_runtime::testing
