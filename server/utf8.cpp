/*
 * Checks and cleans text by walking it one character at a time. `printable` and `has_control`
 * share the walk: `first_point` decodes the character at the front, and where the bytes are broken
 * they step over a single byte, so that the walk picks up again at the next well-formed sequence.
 */
#include "server/utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "lib/wire/detail/utf8.hpp"

namespace orvella::devserver::utf8 {

namespace {

bool valid_bytes(std::string_view text) {
    return wire::detail::is_valid_utf8(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

struct Point {
    char32_t value;
    std::size_t length;
};

// The character whose well-formed sequence, one to four bytes long, starts the text; none where
// the bytes there are not well-formed.
std::optional<Point> first_point(std::string_view text) {
    // `front` needs a text that is not empty, which both loops below check first.
    const auto lead = static_cast<unsigned char>(text.front());
    // Only a first guess from the lead byte: a stray 0x80 counts as two bytes here and is turned
    // down by the validation that follows, so the masks below meet well-formed sequences only.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    if (length > text.size() || !valid_bytes(text.substr(0, length))) {
        return std::nullopt;
    }
    char32_t value = length == 1   ? lead
                     : length == 2 ? lead & 0x1fu
                     : length == 3 ? lead & 0x0fu
                                   : lead & 0x07u;
    // Each continuation byte adds six bits: E2 80 8E starts as 0x02, becomes 0x80 and ends as
    // 0x200E.
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3fu);
    }
    return Point{value, length};
}

bool is_control(char32_t point) {
    return point < 0x20 || (point >= 0x7f && point <= 0x9f) || point == 0x061c || point == 0x200e ||
           point == 0x200f || (point >= 0x202a && point <= 0x202e) ||
           (point >= 0x2066 && point <= 0x2069);
}

}  // namespace

bool valid(std::string_view text) {
    return valid_bytes(text);
}

std::string printable(std::string_view text) {
    std::string result;
    // Enough for any outcome, since a '?' replaces at least one byte.
    result.reserve(text.size());
    while (!text.empty()) {
        const auto point = first_point(text);
        if (point && !is_control(point->value)) {
            result.append(text.substr(0, point->length));
        } else {
            result += '?';
        }
        // A control character of three bytes becomes one '?', while a sequence cut short, such as
        // E2 80 at the end, becomes one for each byte.
        text.remove_prefix(point ? point->length : 1);
    }
    return result;
}

bool has_control(std::string_view text) {
    while (!text.empty()) {
        const auto point = first_point(text);
        if (point && is_control(point->value)) {
            return true;
        }
        text.remove_prefix(point ? point->length : 1);
    }
    return false;
}

}  // namespace orvella::devserver::utf8
