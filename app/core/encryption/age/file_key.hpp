// The 16-byte file key every stanza wraps, sealed with ChaCha20-Poly1305 under a zero nonce
// (each wrapping key is used once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/core/encryption/secret_bytes.hpp"

namespace orvella::encryption::age {

inline constexpr std::size_t file_key_size = 16;
// The file key and its authentication tag.
inline constexpr std::size_t wrapped_file_key_size = 32;

SecretBytes generate_file_key();
std::vector<std::uint8_t> wrap_file_key(const SecretBytes& wrapping_key,
                                        const SecretBytes& file_key);
// Nothing when the body does not authenticate under this key. The caller checks the body size.
std::optional<SecretBytes> unwrap_file_key(const SecretBytes& wrapping_key,
                                           std::span<const std::uint8_t> body);

}  // namespace orvella::encryption::age
