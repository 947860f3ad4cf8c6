/*
 * Lower-cases, trims, splits and parses UTF-8 text, using ICU for whatever depends on Unicode.
 * Trimming, splitting and the alphabetic test step through code points with two small decoders
 * that report a value and a byte length. Malformed bytes decode to a negative value, which counts
 * as neither white space nor a letter, so they stay inside words. Trimming and splitting return
 * views into the caller's text, which must outlive them.
 */
#include "lib/temporal/text.hpp"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace orvella::temporal::text {
namespace {

// length counts bytes, not characters, so callers can add it to or take it from a byte position.
struct CodePoint {
    UChar32 value;
    std::size_t length;
};

// The code point starting at byte `at`; a negative value for malformed UTF-8.
CodePoint code_point_at(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    auto offset = static_cast<std::int32_t>(at);
    UChar32 value = 0;
    // The macro reads a byte before it checks anything, so `at` must lie inside the text. It moves
    // offset forward even over malformed input, which is what lets the scanning loops end.
    U8_NEXT(bytes, offset, length, value);
    return {value, static_cast<std::size_t>(offset) - at};
}

// The start of the code point that ends just before byte `end`.
CodePoint code_point_before(std::string_view text, std::size_t end) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto offset = static_cast<std::int32_t>(end);
    UChar32 value = 0;
    // Needs `end` above 0, as it steps back at least one byte. Zero is the lowest position it may
    // reach.
    U8_PREV(bytes, 0, offset, value);
    return {value, end - static_cast<std::size_t>(offset)};
}

bool is_white_space(UChar32 value) {
    // The sign test keeps the decoder's malformed marker away from the ICU lookup.
    return value >= 0 && u_isUWhiteSpace(value) != 0;
}

// Leaves bytes outside A to Z alone and, unlike std::tolower, does not depend on the C locale.
char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string to_lower(std::string_view text) {
    auto unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    std::string lowered;
    // The root locale keeps the result the same on every machine; under Turkish rules "I" would
    // become a dotless i. The byte length can change: U+0130 takes two bytes, its lower-case form
    // three.
    unicode.toLower(icu::Locale::getRoot()).toUTF8String(lowered);
    return lowered;
}

std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto point = code_point_at(text, begin);
        if (!is_white_space(point.value)) {
            break;
        }
        begin += point.length;
    }
    std::size_t end = text.size();
    // Stops at begin, so text made up wholly of white space gives an empty view instead of running
    // past the front.
    while (end > begin) {
        const auto point = code_point_before(text, end);
        if (!is_white_space(point.value)) {
            break;
        }
        end -= point.length;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> split_whitespace(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    std::size_t word_start = 0;
    bool in_word = false;
    while (at < text.size()) {
        const auto point = code_point_at(text, at);
        if (is_white_space(point.value)) {
            // Only the first white space after a word closes it, so a run of spaces yields no
            // empty words.
            if (in_word) {
                words.push_back(text.substr(word_start, at - word_start));
                in_word = false;
            }
        } else if (!in_word) {
            word_start = at;
            in_word = true;
        }
        at += point.length;
    }
    // A word that reaches the end of the text has no white space after it to close it.
    if (in_word) {
        words.push_back(text.substr(word_start));
    }
    return words;
}

bool starts_with_alphabetic(std::string_view text) {
    // Needed before decoding, which would otherwise read a byte that is not there.
    if (text.empty()) {
        return false;
    }
    const auto point = code_point_at(text, 0);
    return point.value >= 0 && u_isUAlphabetic(point.value) != 0;
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // Checked after the sign is removed, so a lone "+" is refused as well as empty text.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. The maximum ends in ...1615: with ...161 read so
        // far, a final 5 gives (max - 5) / 10 = ...161 and passes, while a final 6 gives ...160
        // and is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

// Only name is lowered here, so the first argument must already be lower case: "monday" matches
// "Monday", but "Monday" does not match itself.
bool equals_lowered_name(std::string_view lowered, std::string_view name) {
    if (lowered.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (lowered[i] != ascii_lower(name[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace orvella::temporal::text
