// For the stored-form tests: small valid encrypted payloads, asset bindings and uploads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/identity.hpp"

namespace orvella::effects::storage::files::testing {

// Encrypts `size` bytes of filler to an identity generated for this call and then dropped, so
// nothing can decrypt the result later. Two calls give different bytes; a test that compares must
// keep the one value it got.
inline encryption::encrypted_payload::EncryptedPayload encrypted(std::size_t size) {
    const std::vector<std::uint8_t> plaintext(size, 0x5A);
    return encryption::recipient::Recipients(
               {encryption::passphrase::Identity::generate().to_recipient()})
        .encrypt(plaintext)
        .value();
}

// The digit completes the UUID's text, '1' giving one that ends in "d1". It must be a hexadecimal
// digit, because the parse result is dereferenced unchecked. The asset id is random on each call.
inline api::workspace::asset::WorkspaceAssetBinding binding(char last_digit) {
    const std::string document = std::string("00000000-0000-4000-8000-0000000000d") + last_digit;
    return {api::id::WorkspaceAssetPublicId::generate(),
            *api::id::WorkspaceAssetDocumentId::from_str(document)};
}

// The basis generation 3 and the target generation 4 differ, so swapping them would show.
inline document::WorkspaceUpload workspace_upload(
    document::WorkspaceUploadPhase phase, std::vector<std::string> heads,
    std::vector<api::workspace::asset::WorkspaceAssetBinding> bindings) {
    using api::ring::RingGeneration;
    return {
        encrypted(10),
        {phase, api::id::WorkspaceVersionOperationId::generate(),
         document::WorkspaceUploadBasis{RingGeneration(3), api::workspace::versions::Cursor(41)},
         RingGeneration(4), document::DocumentHeads{std::move(heads)}, std::move(bindings)}};
}

}  // namespace orvella::effects::storage::files::testing
