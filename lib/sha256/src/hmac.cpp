/*
 * Computes a keyed MAC with two hashers that the constructor primes with one block each, derived
 * from the key. Message bytes go to the inner hasher, and finish() feeds its digest to the outer
 * one.
 */
#include "lib/sha256/hmac.hpp"

#include <algorithm>
#include <cstring>

#include "lib/sha256/src/blocks.hpp"

namespace orvella::sha256 {

namespace {

constexpr std::size_t block_size = 64;
constexpr std::uint8_t inner_pad = 0x36;
constexpr std::uint8_t outer_pad = 0x5c;

}  // namespace

Hmac::Hmac(std::span<const std::uint8_t> key) : Hmac(key, detail::fastest_blocks()) {}

Hmac::Hmac(std::span<const std::uint8_t> key, const detail::Blocks& blocks)
    : inner_(blocks), outer_(blocks) {
    // The key padded with zeros to a block; a key longer than a block is hashed first.
    std::array<std::uint8_t, block_size> padded{};
    // A 64-byte key is used as it stands; a 65-byte key becomes its 32-byte digest followed by 32
    // zeros.
    if (key.size() > block_size) {
        Hasher hasher(blocks);
        hasher.update(key);
        Digest hashed = hasher.finish();
        std::copy(hashed.begin(), hashed.end(), padded.begin());
        explicit_bzero(hashed.data(), hashed.size());
    } else if (!key.empty()) {
        std::memcpy(padded.data(), key.data(), key.size());
    }
    for (std::uint8_t& byte : padded) {
        byte ^= inner_pad;
    }
    inner_.update(padded);
    for (std::uint8_t& byte : padded) {
        // The byte still carries inner_pad, so this XOR cancels it and leaves the key byte ^ 0x5c.
        byte ^= inner_pad ^ outer_pad;
    }
    outer_.update(padded);
    explicit_bzero(padded.data(), padded.size());
}

Digest Hmac::finish() {
    outer_.update(inner_.finish());
    return outer_.finish();
}

Digest hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    Hmac mac(key);
    mac.update(message);
    return mac.finish();
}

}  // namespace orvella::sha256
