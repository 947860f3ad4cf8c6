// What a worker needs to open the device identity: the protected identity and the passphrase.
#pragma once

#include <ostream>
#include <string>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"

namespace orvella::encryption::identity_decryption_payload {

struct IdentityDecryptionPayload {
    encrypted_payload::EncryptedPayload protected_identity;
    passphrase::PassphrasePayload passphrase;

    std::string debug_string() const { return "IdentityDecryptionPayload([REDACTED])"; }
    friend bool operator==(const IdentityDecryptionPayload&,
                           const IdentityDecryptionPayload&) = default;
    friend std::ostream& operator<<(std::ostream& out, const IdentityDecryptionPayload& value) {
        return out << value.debug_string();
    }
};

}  // namespace orvella::encryption::identity_decryption_payload
