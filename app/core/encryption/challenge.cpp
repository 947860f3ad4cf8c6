#include "app/core/encryption/challenge.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/encryption/codec/hex.hpp"

namespace orvella::encryption::challenge {

Result<Challenge, Error> Challenge::from_bytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != size) {
        return Unexpected{
            Error::parse(fmt::format("expected {} bytes, got {}", size, bytes.size()))};
    }
    std::array<std::uint8_t, size> copy{};
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return Challenge(copy);
}

std::string Challenge::to_hex() const {
    return codec::encode_hex(bytes_);
}

}  // namespace orvella::encryption::challenge
