// For the stored-form tests: small valid uploads and version drafts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/document/version_draft.hpp"
#include "app/core/effects/document/workspace_upload.hpp"
#include "app/core/encryption/identity.hpp"

namespace orvella::effects::document::files::testing {

using api::ring::RingGeneration;
using api::workspace::asset::WorkspaceAssetBinding;
using api::workspace::versions::Cursor;
using api::workspace::versions::WorkspaceVersionKind;

inline encryption::encrypted_payload::EncryptedPayload encrypted(std::size_t size) {
    const std::vector<std::uint8_t> plaintext(size, 0x5A);
    return encryption::recipient::Recipients(
               {encryption::passphrase::Identity::generate().to_recipient()})
        .encrypt(plaintext)
        .value();
}

inline WorkspaceAssetBinding binding(char last_digit) {
    const std::string document = std::string("00000000-0000-4000-8000-0000000000d") + last_digit;
    return {api::id::WorkspaceAssetPublicId::generate(),
            *api::id::WorkspaceAssetDocumentId::from_str(document)};
}

inline WorkspaceUpload upload(WorkspaceUploadPhase phase, std::vector<std::string> heads,
                              std::vector<WorkspaceAssetBinding> bindings) {
    return {encrypted(10),
            {phase, api::id::WorkspaceVersionOperationId::generate(),
             WorkspaceUploadBasis{RingGeneration(3), Cursor(41)}, RingGeneration(4),
             DocumentHeads{std::move(heads)}, std::move(bindings)}};
}

inline WorkspaceVersionDraft draft(WorkspaceVersionKind kind, std::uint32_t ring,
                                   std::vector<WorkspaceAssetBinding> bindings = {}) {
    return {{kind, {RingGeneration(ring), encrypted(4)}, std::move(bindings)},
            DocumentHeads{{std::string(64, 'a')}}};
}

inline WorkspaceVersionSubmission submission(WorkspaceVersionDraft draft, std::uint32_t ring,
                                             std::uint32_t cursor) {
    return {api::id::WorkspaceVersionOperationId::generate(),
            {RingGeneration(ring), Cursor(cursor)},
            std::move(draft)};
}

}  // namespace orvella::effects::document::files::testing
