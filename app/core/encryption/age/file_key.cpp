/*
 * Makes file keys and seals them for a stanza, or opens them again, with ChaCha20-Poly1305 and no
 * additional data. The nonce is a constant shared by both directions, so a body holds only the
 * encrypted key and its tag.
 */
#include "app/core/encryption/age/file_key.hpp"

#include <sodium.h>

#include <array>

namespace orvella::encryption::age {

namespace {

// With a fixed nonce, a wrapping key must never seal two different file keys.
constexpr std::array<std::uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES> zero_nonce{};

}  // namespace

SecretBytes generate_file_key() {
    return SecretBytes::random(file_key_size);
}

std::vector<std::uint8_t> wrap_file_key(const SecretBytes& wrapping_key,
                                        const SecretBytes& file_key) {
    // 16 bytes of key and a 16-byte tag make the 32 that unwrap_file_key expects.
    std::vector<std::uint8_t> body(file_key.size() + crypto_aead_chacha20poly1305_ietf_ABYTES);
    crypto_aead_chacha20poly1305_ietf_encrypt(body.data(), nullptr, file_key.data(),
                                              file_key.size(), nullptr, 0, nullptr,
                                              zero_nonce.data(), wrapping_key.data());
    return body;
}

std::optional<SecretBytes> unwrap_file_key(const SecretBytes& wrapping_key,
                                           std::span<const std::uint8_t> body) {
    SecretBytes file_key(file_key_size);
    // The size is tested first, so decryption runs only on 32 bytes, whose plaintext exactly fills
    // the 16-byte buffer. A wrong key and an altered body both end as nothing.
    if (body.size() != wrapped_file_key_size ||
        crypto_aead_chacha20poly1305_ietf_decrypt(file_key.data(), nullptr, nullptr, body.data(),
                                                  body.size(), nullptr, 0, zero_nonce.data(),
                                                  wrapping_key.data()) != 0) {
        return std::nullopt;
    }
    return file_key;
}

}  // namespace orvella::encryption::age
