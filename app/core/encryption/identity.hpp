// The device identity: the X25519 key that decrypts the workspace, stored only under the user's
// passphrase.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/encryption/age/x25519.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/error.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/encryption/recipient.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::passphrase {

enum class PassphraseValidation : std::uint8_t { Valid, InvalidPassphrase, Failed };

// The secret is wiped when the value is dropped.
class Identity {
  public:
    // A new identity from the system's secure random source.
    static Identity generate();

    recipient::Recipient to_recipient() const;
    // The upper-case Bech32 secret-key text: a plain text, the caller's to keep safe.
    std::string expose_secret() const { return key_.to_text(); }

    // The identity protected by the passphrase: its secret-key text encrypted to a single scrypt
    // stanza. The empty passphrase is accepted.
    Result<encrypted_payload::EncryptedPayload, Error> serialize(
        const Passphrase& passphrase) const;
    // The identity back from its protected form.
    static Result<Identity, Error> deserialize(const encrypted_payload::EncryptedPayload& payload,
                                               const Passphrase& passphrase);
    // Whether the passphrase opens the protected identity, by trial decryption.
    static PassphraseValidation validate_passphrase(
        const encrypted_payload::EncryptedPayload& payload, const Passphrase& passphrase);

    // The plaintext of a payload encrypted to this identity's recipient.
    Result<std::vector<std::uint8_t>, Error> decrypt(
        const encrypted_payload::EncryptedPayload& payload) const;

    std::string debug_string() const { return "Identity([REDACTED])"; }
    friend std::ostream& operator<<(std::ostream& out, const Identity& value) {
        return out << value.debug_string();
    }

  private:
    explicit Identity(age::X25519SecretKey key) : key_(std::move(key)) {}

    age::X25519SecretKey key_;
};

}  // namespace orvella::encryption::passphrase
