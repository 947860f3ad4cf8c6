// For tests: a real encrypted payload, cheap to make because it is encrypted to a key rather
// than protected by a passphrase.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"

namespace orvella::effects::identity::testing {

inline encryption::encrypted_payload::EncryptedPayload encrypted_to_a_key() {
    const auto key = encryption::passphrase::Identity::generate();
    return encryption::recipient::Recipients({key.to_recipient()})
        .encrypt(std::vector<std::uint8_t>{1})
        .value();
}

}  // namespace orvella::effects::identity::testing
