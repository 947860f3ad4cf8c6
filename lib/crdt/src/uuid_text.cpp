#include "lib/crdt/src/uuid_text.hpp"

#include <array>
#include <cstddef>

namespace orvella::crdt::detail {

namespace {

constexpr std::string_view digits = "0123456789abcdef";
// Where each byte's two digits start in the text; the hyphens sit between the groups.
constexpr std::array<std::uint8_t, 16> places = {0,  2,  4,  6,  9,  11, 14, 16,
                                                 19, 21, 24, 26, 28, 30, 32, 34};
constexpr std::uint8_t not_a_digit = 0xff;

}  // namespace

std::optional<UuidBytes> canonical_uuid(std::string_view text) {
    // Every string of every change a save compacts is asked: a table and no branch per digit,
    // where a digit at a time was a tenth of a first save.
    static constexpr auto values = [] {
        std::array<std::uint8_t, 256> table{};
        table.fill(not_a_digit);
        // Only the lower-case text is canonical: an upper-case one must travel as written.
        for (std::size_t digit = 0; digit < digits.size(); ++digit) {
            table[static_cast<std::uint8_t>(digits[digit])] = static_cast<std::uint8_t>(digit);
        }
        return table;
    }();
    if (text.size() != UuidText{}.size() || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
        text[23] != '-') {
        return std::nullopt;
    }
    UuidBytes bytes{};
    std::uint8_t seen = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const std::uint8_t high = values[static_cast<std::uint8_t>(text[places[index]])];
        const std::uint8_t low = values[static_cast<std::uint8_t>(text[places[index] + 1])];
        seen |= static_cast<std::uint8_t>(high | low);
        bytes[index] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (seen > 0x0f) {
        return std::nullopt;
    }
    return bytes;
}

UuidText uuid_text(const UuidBytes& bytes) {
    // A load spells every identifier it reads: each byte's two digits come from one table.
    static constexpr auto pairs = [] {
        std::array<std::array<char, 2>, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            table[byte] = {digits[byte >> 4], digits[byte & 0x0f]};
        }
        return table;
    }();
    UuidText text{};
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        text[places[index]] = pairs[bytes[index]][0];
        text[places[index] + 1] = pairs[bytes[index]][1];
    }
    text[8] = text[13] = text[18] = text[23] = '-';
    return text;
}

}  // namespace orvella::crdt::detail
