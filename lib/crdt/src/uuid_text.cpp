#include "lib/crdt/src/uuid_text.hpp"

#include "lib/hex/digit.hpp"

namespace orvella::crdt::detail {

namespace {

constexpr std::string_view digits = "0123456789abcdef";

constexpr bool is_hyphen_position(std::size_t position) {
    return position == 8 || position == 13 || position == 18 || position == 23;
}

}  // namespace

std::optional<UuidBytes> canonical_uuid(std::string_view text) {
    if (text.size() != UuidText{}.size()) {
        return std::nullopt;
    }
    UuidBytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (is_hyphen_position(position)) {
            if (text[position] != '-') {
                return std::nullopt;
            }
            continue;
        }
        const char digit = text[position];
        const auto value = hex::digit_value(digit);
        // Only the lower-case text is canonical: an upper-case one must travel as written.
        if (!value || (digit >= 'A' && digit <= 'F')) {
            return std::nullopt;
        }
        bytes[nibble / 2] =
            static_cast<std::uint8_t>(bytes[nibble / 2] | (*value << (nibble % 2 == 0 ? 4 : 0)));
        ++nibble;
    }
    return bytes;
}

UuidText uuid_text(const UuidBytes& bytes) {
    // Two digits per byte, one test per byte for a hyphen before it: a load spells every
    // identifier it reads.
    UuidText text{};
    std::size_t position = 0;
    for (const std::uint8_t byte : bytes) {
        if (is_hyphen_position(position)) {
            text[position++] = '-';
        }
        text[position++] = digits[byte >> 4];
        text[position++] = digits[byte & 0x0f];
    }
    return text;
}

}  // namespace orvella::crdt::detail
