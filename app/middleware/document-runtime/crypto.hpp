// document_runtime::crypto: the document worker's two uses of the encryption values: encrypting
// what it hands out to the ring's recipients, and opening the device identity.
#pragma once

#include <cstdint>
#include <span>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/middleware/document-runtime/engine/failure.hpp"

namespace orvella::document_runtime::crypto {

// One payload to every recipient; a refusal (no recipients, for one) is an `Encrypt` failure.
engine::Outcome<encryption::encrypted_payload::EncryptedPayload> encrypt_bytes(
    const encryption::recipient::Recipients& recipients, std::span<const std::uint8_t> bytes);

// The identity under the payload's passphrase, whose text is wiped whatever the outcome; a
// refusal is a `Decrypt` failure.
engine::Outcome<encryption::passphrase::Identity> deserialize_identity(
    encryption::identity_decryption_payload::IdentityDecryptionPayload payload);

}  // namespace orvella::document_runtime::crypto
