// Whole age v1 files in memory: a header of stanzas around one file key, then the payload.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/age/x25519.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {

// The one way this module's own output becomes an EncryptedPayload.
struct PayloadFactory {
    static encrypted_payload::EncryptedPayload make(std::vector<std::uint8_t>&& bytes) {
        return encrypted_payload::EncryptedPayload(std::move(bytes));
    }
};

// Builds the stanzas for a fresh file key.
using WrapFileKey =
    std::function<Result<std::vector<Stanza>, IoError>(const SecretBytes& file_key)>;
// The file key from one stanza, nothing when the stanza is not for this identity.
using UnwrapFileKey =
    std::function<Result<std::optional<SecretBytes>, DecryptError>(const Stanza& stanza)>;

// A wrapping failure is Encrypt.
Result<encrypted_payload::EncryptedPayload, Error> encrypt_file(
    const WrapFileKey& wrap, std::span<const std::uint8_t> plaintext);

// Header failures, a key that fits no stanza and a bad header MAC are Decrypt; failures of the
// payload are DecryptRead.
Result<std::vector<std::uint8_t>, Error> decrypt_file(std::span<const std::uint8_t> file,
                                                      const UnwrapFileKey& unwrap);
// Decrypts with one X25519 identity.
Result<std::vector<std::uint8_t>, Error> decrypt_file(std::span<const std::uint8_t> file,
                                                      const X25519SecretKey& key);

}  // namespace orvella::encryption::age
