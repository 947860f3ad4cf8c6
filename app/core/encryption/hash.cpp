/*
 * Makes a HashValue by hashing content or by reading a finished digest from hexadecimal text, and
 * compares two of them in constant time.
 */
#include "app/core/encryption/hash.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>

#include "app/core/encryption/codec/hex.hpp"
#include "lib/sha256/sha256.hpp"

namespace orvella::encryption::hash {

HashValue HashValue::from_bytes(std::span<const std::uint8_t> bytes) {
    return HashValue(sha256::digest(bytes));
}

Result<HashValue, Error> HashValue::from_hex(std::string_view text) {
    auto decoded = codec::decode_hex(text);
    if (!decoded) {
        return Unexpected{Error::parse(std::move(decoded).error())};
    }
    // Must come before the copy, which does not check the bounds of digest. 62 digits decode to 31
    // bytes and are refused.
    if (decoded->size() != size) {
        return Unexpected{
            Error::parse(fmt::format("expected {} digest bytes, got {}", size, decoded->size()))};
    }
    std::array<std::uint8_t, size> digest{};
    std::copy(decoded->begin(), decoded->end(), digest.begin());
    return HashValue(digest);
}

std::string HashValue::to_hex() const {
    return codec::encode_hex(digest_);
}

bool HashValue::constant_time_eq(const HashValue& other) const noexcept {
    // Reads exactly 32 bytes from each side, which matches size, and returns 0 when they are
    // equal.
    return crypto_verify_32(digest_.data(), other.digest_.data()) == 0;
}

}  // namespace orvella::encryption::hash
