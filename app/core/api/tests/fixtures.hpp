// Small valid values the API tests build their documents from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"

namespace orvella::api::testing_values {

inline encryption::recipient::Recipient recipient(std::uint8_t seed) {
    std::array<std::uint8_t, encryption::recipient::Recipient::key_size> key{};
    key.fill(seed);
    return encryption::recipient::Recipient::from_public_key(key);
}

// A well-formed encrypted payload (a short text encrypted to a fresh identity).
inline encryption::encrypted_payload::EncryptedPayload payload() {
    const std::uint8_t plaintext[] = {'h', 'i'};
    return encryption::recipient::Recipients(
               {encryption::passphrase::Identity::generate().to_recipient()})
        .encrypt(plaintext)
        .value();
}

inline std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

inline constexpr const char* client_a = "00000000-0000-4000-8000-00000000000a";
inline constexpr const char* event_1 = "00000000-0000-4000-8000-000000000001";

}  // namespace orvella::api::testing_values
