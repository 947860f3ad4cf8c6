/*
 * Wraps encryption and identity opening for the document runtime, turning the library's errors
 * into the runtime's Encrypt and Decrypt failures. Neither function keeps state, so each identity
 * opened here costs its own deserialization.
 */
#include "app/middleware/document-runtime/crypto.hpp"

#include <utility>

namespace orvella::document_runtime::crypto {

using engine::DocumentRuntimeError;
using engine::fail;
using engine::Outcome;

Outcome<encryption::encrypted_payload::EncryptedPayload> encrypt_bytes(
    const encryption::recipient::Recipients& recipients, std::span<const std::uint8_t> bytes) {
    auto encrypted = recipients.encrypt(bytes);
    if (!encrypted) {
        return fail<DocumentRuntimeError::Encrypt>(encrypted.error());
    }
    return std::move(*encrypted);
}

Outcome<encryption::passphrase::Identity> deserialize_identity(
    encryption::identity_decryption_payload::IdentityDecryptionPayload payload) {
    // Moved into a local, so the secret ends with this call on both the failing and the successful
    // return.
    const encryption::passphrase::Passphrase passphrase(std::move(payload.passphrase));
    auto identity =
        encryption::passphrase::Identity::deserialize(payload.protected_identity, passphrase);
    if (!identity) {
        return fail<DocumentRuntimeError::Decrypt>(identity.error());
    }
    return std::move(*identity);
}

}  // namespace orvella::document_runtime::crypto
