/*
 * Decodes UTF-8 strictly, one code point at a time, to find the first invalid sequence and to cut
 * white space from both ends of a text. Both public functions rest on decode_at: going forward
 * they call it directly, going backward through decode_before, which looks for the lead byte
 * first. Positions count bytes, and the trimmed view points into the caller's text.
 */
#include "app/core/encryption/codec/utf8.hpp"

#include <cstdint>

namespace orvella::encryption::codec {

namespace {

struct CodePoint {
    char32_t value;
    std::size_t length;
};

// Needs position < text.size(), because the lead byte is read before any check.
std::optional<CodePoint> decode_at(std::string_view text, std::size_t position) {
    const auto lead = static_cast<std::uint8_t>(text[position]);
    if (lead < 0x80) {
        return CodePoint{lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest value that needs this length. The bytes c0 80 would give 0, which is below
    // 0x80, so this overlong form is refused.
    char32_t minimum = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        value = lead & 0x1fU;
        minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        value = lead & 0x0fU;
        minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        value = lead & 0x07U;
        minimum = 0x10000;
    } else {
        // A continuation byte, or 0xf8 and above, cannot start a sequence.
        return std::nullopt;
    }
    if (text.size() - position < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[position + i]);
        if ((next & 0xc0) != 0x80) {
            return std::nullopt;
        }
        // The bytes e2 80 83 go from 0x2 to 0x80 to 0x2003.
        value = value << 6 | (next & 0x3fU);
    }
    const bool surrogate = value >= 0xd800 && value <= 0xdfff;
    if (value < minimum || value > 0x10ffff || surrogate) {
        return std::nullopt;
    }
    return CodePoint{value, length};
}

// The code point that ends at `end`, if the bytes before it form one.
std::optional<CodePoint> decode_before(std::string_view text, std::size_t end) {
    // Needs end > 0. The loop steps back over at most three continuation bytes, since a code point
    // has at most four bytes.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 &&
           (static_cast<std::uint8_t>(text[start]) & 0xc0) == 0x80) {
        --start;
    }
    const auto decoded = decode_at(text, start);
    // With "a" and a stray 0x80 before end, start lands on "a", whose length of 1 stops short of
    // end, so nothing is returned.
    if (!decoded || start + decoded->length != end) {
        return std::nullopt;
    }
    return decoded;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f ||
           c == 0x205f || c == 0x3000;
}

}  // namespace

std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const auto decoded = decode_at(text, position);
        if (!decoded) {
            return position;
        }
        position += decoded->length;
    }
    return std::nullopt;
}

std::string_view trim_unicode_whitespace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const auto decoded = decode_at(text, start);
        if (!decoded || !is_white_space(decoded->value)) {
            break;
        }
        start += decoded->length;
    }
    std::size_t end = text.size();
    // In a text of white space only, start has already reached the end, so the result is an empty
    // view.
    while (end > start) {
        const auto decoded = decode_before(text, end);
        if (!decoded || !is_white_space(decoded->value)) {
            break;
        }
        end -= decoded->length;
    }
    return text.substr(start, end - start);
}

}  // namespace orvella::encryption::codec
