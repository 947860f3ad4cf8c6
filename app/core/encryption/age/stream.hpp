// The age v1 payload: a 16-byte nonce, then the plaintext in 64 KiB chunks, each sealed with
// ChaCha20-Poly1305 under a nonce of an 11-byte big-endian counter and a last-chunk flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/core/encryption/error.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "lib/result/result.hpp"

namespace orvella::encryption::age {

inline constexpr std::size_t payload_nonce_size = 16;
inline constexpr std::size_t chunk_size = 64 * 1024;
inline constexpr std::size_t chunk_tag_size = 16;

SecretBytes payload_key(const SecretBytes& file_key, std::span<const std::uint8_t> nonce);

// Nonce and chunks; empty plaintext is one empty final chunk.
std::size_t sealed_payload_size(std::size_t plaintext_size);

// Writes the whole payload into `out`, which holds exactly sealed_payload_size() bytes.
void seal_payload(const SecretBytes& file_key, std::span<const std::uint8_t> plaintext,
                  std::span<std::uint8_t> out);

// One chunk: plaintext.size() + chunk_tag_size bytes written at `out`.
void seal_chunk(const SecretBytes& key, std::uint64_t counter, bool last,
                std::span<const std::uint8_t> plaintext, std::uint8_t* out);

// The plaintext of a whole payload. Every chunk but the last is full; the last carries the flag
// and is empty only when it is the first.
Result<std::vector<std::uint8_t>, IoError> open_payload(const SecretBytes& file_key,
                                                        std::span<const std::uint8_t> payload);

}  // namespace orvella::encryption::age
