// X25519 keys of the age v1 format and its "X25519" recipient stanza.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/encryption/age/header.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {

using PublicKey = std::array<std::uint8_t, 32>;

// Wraps the file key to one recipient under a fresh ephemeral key. Fails only for a public key
// of low order, whose shared secret would be all zeros.
Result<Stanza, IoError> wrap_x25519(const PublicKey& recipient, const SecretBytes& file_key);

// An X25519 secret key; its text form is the upper-case "AGE-SECRET-KEY-1…" Bech32 text.
class X25519SecretKey {
  public:
    static X25519SecretKey generate();
    // Refusals carry the Bech32 reader's message.
    static Result<X25519SecretKey, std::string> parse(std::string_view text);

    // The secret-key text; the caller wipes it when done.
    std::string to_text() const;
    const PublicKey& public_key() const noexcept { return public_key_; }

    // The file key from an "X25519" stanza addressed to this key; nothing when the stanza is of
    // another type or was wrapped to another key; an error when the stanza is malformed.
    Result<std::optional<SecretBytes>, DecryptError> unwrap(const Stanza& stanza) const;

  private:
    explicit X25519SecretKey(SecretBytes secret);

    SecretBytes secret_;
    PublicKey public_key_;
};

}  // namespace orvella::encryption::age
