/*
 * Trims white space from UTF-8 text by decoding one code point at a time with ICU and moving a
 * boundary past it. Trimming both ends cuts the start first, then reuses the trailing trim.
 */
#include "app/core/primitives/white_space.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace orvella::primitives::text {

namespace {

// ICU's UTF-8 macros index with int32_t; longer texts are left as they are.
bool too_long_to_scan(std::string_view text) {
    return text.size() > static_cast<std::size_t>(INT32_MAX);
}

std::int32_t icu_length(std::string_view text) {
    return static_cast<std::int32_t>(text.size());
}

std::size_t leading_white_space(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::int32_t length = icu_length(text);
    std::int32_t offset = 0;
    while (offset < length) {
        std::int32_t next = offset;
        UChar32 c = 0;
        // Moves `next` past the whole sequence and sets `c` negative if it is ill-formed; `offset`
        // follows only for white space, so content is never split.
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            break;
        }
        offset = next;
    }
    return static_cast<std::size_t>(offset);
}

}  // namespace

std::string_view trim_trailing_white_space(std::string_view text) {
    if (too_long_to_scan(text)) {
        return text;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::int32_t end = icu_length(text);
    while (end > 0) {
        std::int32_t previous = end;
        UChar32 c = 0;
        // Steps back over a whole code point: in "x" followed by U+3000, `previous` goes from 4 to
        // 1.
        U8_PREV(bytes, 0, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(0, static_cast<std::size_t>(end));
}

std::string_view trim_white_space(std::string_view text) {
    // Must precede `leading_white_space`, which narrows the length to int32_t unchecked.
    if (too_long_to_scan(text)) {
        return text;
    }
    return trim_trailing_white_space(text.substr(leading_white_space(text)));
}

}  // namespace orvella::primitives::text
