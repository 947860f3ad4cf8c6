#include "lib/crdt/src/uuid_text.hpp"

#include <cstddef>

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
    // A load spells every identifier it reads: each byte's two digits come from one table, and
    // the hyphens sit at fixed places between the groups of bytes.
    static constexpr auto pairs = [] {
        std::array<std::array<char, 2>, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            table[byte] = {digits[byte >> 4], digits[byte & 0x0f]};
        }
        return table;
    }();
    static constexpr std::array<std::uint8_t, 16> places = {0,  2,  4,  6,  9,  11, 14, 16,
                                                            19, 21, 24, 26, 28, 30, 32, 34};
    UuidText text{};
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        text[places[index]] = pairs[bytes[index]][0];
        text[places[index] + 1] = pairs[bytes[index]][1];
    }
    text[8] = text[13] = text[18] = text[23] = '-';
    return text;
}

}  // namespace orvella::crdt::detail
