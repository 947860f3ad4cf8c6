/*
 * Converts bytes to hexadecimal text through libsodium, and back with a loop over digit pairs that
 * stops at the first bad character.
 */
#include "app/core/encryption/codec/hex.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <optional>

#include "lib/hex/digit.hpp"

namespace orvella::encryption::codec {

std::string encode_hex(std::span<const std::uint8_t> bytes) {
    // sodium_bin2hex writes two digits per byte and a NUL, and aborts if the buffer has no room
    // for them.
    std::string text(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    text.pop_back();  // the terminating NUL
    return text;
}

Result<std::vector<std::uint8_t>, std::string> decode_hex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return Unexpected{std::string("odd number of digits")};
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto high = hex::digit_value(text[i]);
        const auto low = hex::digit_value(text[i + 1]);
        if (!high || !low) {
            // In "0g" the first digit is good and the second is not, so position 1 is reported.
            return Unexpected{
                fmt::format("invalid hexadecimal character at position {}", high ? i + 1 : i)};
        }
        // "2f" gives 2 << 4 | 15, which is 47.
        bytes.push_back(static_cast<std::uint8_t>(*high << 4 | *low));
    }
    return bytes;
}

}  // namespace orvella::encryption::codec
