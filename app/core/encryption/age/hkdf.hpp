// HKDF-SHA-256 (RFC 5869), the age format's key derivation; its HMAC is lib/sha256's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/core/encryption/secret_bytes.hpp"

namespace orvella::encryption::age {

// Extract with the salt (an empty salt is the all-zero key), then expand to `length` bytes
// (at most 255 × 32).
SecretBytes hkdf_sha256(std::span<const std::uint8_t> input_key, std::span<const std::uint8_t> salt,
                        std::string_view info, std::size_t length);

inline std::span<const std::uint8_t> text_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace orvella::encryption::age
