/*
 * Implements the wiping around one byte vector: copies duplicate the vector, moves hand its buffer
 * over, and destruction and assignment zero the old block before it can be freed.
 */
#include "app/core/encryption/secret_bytes.hpp"

#include <sodium.h>

#include "app/core/encryption/age/sodium.hpp"

namespace orvella::encryption {

SecretBytes::SecretBytes(std::size_t size) : bytes_(size) {}

SecretBytes::SecretBytes(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.begin(), bytes.end()) {}

SecretBytes SecretBytes::adopt(std::vector<std::uint8_t>&& bytes) noexcept {
    SecretBytes secret;
    secret.bytes_ = std::move(bytes);
    return secret;
}

SecretBytes SecretBytes::random(std::size_t size) {
    age::ensure_sodium();
    SecretBytes secret(size);
    randombytes_buf(secret.data(), secret.size());
    return secret;
}

SecretBytes::SecretBytes(const SecretBytes& other) : bytes_(other.bytes_) {}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {
    other.bytes_.clear();
}

SecretBytes& SecretBytes::operator=(const SecretBytes& other) {
    if (this != &other) {
        // Copying first means a failed allocation leaves the target as it was; the move then wipes
        // the old block.
        SecretBytes copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        // Replacing the buffer would free the old block with its contents intact, so it is zeroed
        // beforehand.
        wipe();
        bytes_ = std::move(other.bytes_);
        other.bytes_.clear();
    }
    return *this;
}

SecretBytes::~SecretBytes() {
    wipe();
}

void SecretBytes::wipe() noexcept {
    encryption::wipe(bytes_);
}

// The whole capacity: a moved-from or shortened text still holds its old bytes there.
void wipe(std::string& text) noexcept {
    sodium_memzero(text.data(), text.capacity());
    text.clear();
}

void wipe(std::vector<std::uint8_t>& bytes) noexcept {
    // A vector without storage may return a null data pointer, and there is nothing to overwrite.
    if (bytes.capacity() != 0) {
        sodium_memzero(bytes.data(), bytes.capacity());
    }
    bytes.clear();
}

}  // namespace orvella::encryption
