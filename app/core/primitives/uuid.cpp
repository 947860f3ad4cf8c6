/*
 * Turns UUID texts into 16 bytes and back, generates random UUIDs and hashes them. Parsing picks
 * the form by length alone, takes off braces or the URN prefix, and hands the rest to the
 * hyphenated or plain digit reader. Both try one pass driven by lookup tables first and search for
 * what is wrong only when that pass finds nothing. The tables are built at compile time and are
 * never modified.
 */
#include "app/core/primitives/uuid.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <optional>

#include "lib/hex/digit.hpp"

namespace orvella::primitives::uuid {

namespace {

constexpr std::string_view urn_prefix = "urn:uuid:";
constexpr std::size_t simple_length = 32;
constexpr std::size_t hyphenated_length = 36;
constexpr std::size_t braced_length = hyphenated_length + 2;
constexpr std::size_t urn_length = hyphenated_length + urn_prefix.size();
// Positions of the hyphens in the 8-4-4-4-12 form.
constexpr std::array<std::size_t, 4> hyphen_positions = {8, 13, 18, 23};

// Folds only A to Z, so the result does not depend on the locale.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Each character's digit value; `not_a_digit` for any other character.
constexpr std::uint8_t not_a_digit = 0x10;
// The marker 0x10 is a bit outside the four that a hexadecimal digit's value of 0 to 15 needs, so
// it stays visible when many entries are OR-ed together.
constexpr std::array<std::uint8_t, 256> digit_values = [] {
    std::array<std::uint8_t, 256> values{};
    for (std::size_t c = 0; c < values.size(); ++c) {
        values[c] = hex::digit_value(static_cast<char>(c)).value_or(not_a_digit);
    }
    return values;
}();

using DigitPositions = std::array<std::uint8_t, simple_length>;

constexpr DigitPositions simple_digits = [] {
    DigitPositions positions{};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = static_cast<std::uint8_t>(i);
    }
    return positions;
}();

// Index in the hyphenated text of each of the 32 digits. Digit 7 is at index 7, digit 8 at index 9
// because a hyphen takes index 8, and digit 31 at index 35.
constexpr DigitPositions hyphenated_digits = [] {
    DigitPositions positions{};
    std::size_t digit = 0;
    for (std::size_t i = 0; i < hyphenated_length; ++i) {
        if (std::find(hyphen_positions.begin(), hyphen_positions.end(), i) ==
            hyphen_positions.end()) {
            positions[digit++] = static_cast<std::uint8_t>(i);
        }
    }
    return positions;
}();

// The UUID of a well-formed text, read without a branch per digit: every record a workspace reads
// parses its ids. Nothing when a digit is wrong, which the caller then describes.
std::optional<Uuid> read_digits(std::string_view text, const DigitPositions& positions) {
    // The text must reach the largest index in `positions`, 32 characters for the plain table and
    // 36 for the hyphenated one; callers ensure this, since nothing here checks it.
    Uuid::Bytes bytes{};
    std::uint8_t wrong = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast to unsigned char matters: where char is signed, a byte above 0x7F would
        // otherwise become a huge index outside the table.
        const std::uint8_t high = digit_values[static_cast<unsigned char>(text[positions[2 * i]])];
        const std::uint8_t low =
            digit_values[static_cast<unsigned char>(text[positions[2 * i + 1]])];
        // Gathers the marker bit of any bad digit, so one test after the loop covers all 32.
        wrong |= high | low;
        // High 0x0A and low 0x03 give 0xA3. With a bad digit the byte is meaningless, but it is
        // dropped below.
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if ((wrong & not_a_digit) != 0) {
        return std::nullopt;
    }
    return Uuid(bytes);
}

// `offset` is where `digits` starts in the caller's text, so positions refer to the input.
Result<Uuid, ParseError> parse_digits(std::string_view digits, std::size_t offset) {
    if (auto uuid = read_digits(digits, simple_digits)) {
        return *uuid;
    }
    // This search succeeds whenever it is reached: the read above failed on the same table, and
    // `simple_digits` covers all 32 characters.
    const auto wrong = std::find_if(digits.begin(), digits.end(), [](char c) {
        return digit_values[static_cast<unsigned char>(c)] == not_a_digit;
    });
    return Unexpected{
        ParseError{"expected a hexadecimal digit at position " +
                   std::to_string(offset + static_cast<std::size_t>(wrong - digits.begin()))}};
}

// Needs exactly 36 characters, which `parse` guarantees by length, because the hyphen positions
// are indexed directly.
Result<Uuid, ParseError> parse_hyphenated(std::string_view text, std::size_t offset) {
    if (std::all_of(hyphen_positions.begin(), hyphen_positions.end(),
                    [&](std::size_t position) { return text[position] == '-'; })) {
        if (auto uuid = read_digits(text, hyphenated_digits)) {
            return *uuid;
        }
    }
    // Reached only by malformed text, with a misplaced hyphen or a bad digit. The loop reports the
    // first break in the layout; when the layout holds, `parse_digits` is left to describe the bad
    // digit.
    std::array<char, simple_length> digits{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen_expected = std::find(hyphen_positions.begin(), hyphen_positions.end(),
                                               i) != hyphen_positions.end();
        if (hyphen_expected != (text[i] == '-')) {
            return Unexpected{
                ParseError{"expected groups of 8, 4, 4, 4 and 12 digits separated "
                           "by hyphens, found a mismatch at position " +
                           std::to_string(offset + i)}};
        }
        // Four of the 36 positions expect a hyphen, so at most 32 characters are stored and
        // `digits` cannot overflow.
        if (!hyphen_expected) {
            digits[count++] = text[i];
        }
    }
    return parse_digits({digits.data(), digits.size()}, offset);
}

}  // namespace

std::string to_string(const ParseError& error) {
    return error.description;
}

Uuid Uuid::generate_v4() {
    // sodium_init is idempotent and thread-safe; it seeds the generator once per process.
    static const bool initialized = sodium_init() >= 0;
    static_cast<void>(initialized);
    Bytes bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // Six bits are fixed here, leaving 122 random ones. A random 0xAB in byte 6 becomes 0x4B, and
    // 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

Result<Uuid, ParseError> Uuid::parse(std::string_view text) {
    // The four accepted lengths, 32, 36, 38 and 45, are distinct, so each selects a single form,
    // and the cases can index and cut the text without further bounds checks.
    switch (text.size()) {
        case simple_length:
            return parse_digits(text, 0);
        case hyphenated_length:
            return parse_hyphenated(text, 0);
        case braced_length:
            if (text.front() != '{' || text.back() != '}') {
                return Unexpected{ParseError{"expected the hyphenated form enclosed in braces"}};
            }
            // Offset 1 accounts for the opening brace: a missing first hyphen is reported at
            // position 9, not 8.
            return parse_hyphenated(text.substr(1, hyphenated_length), 1);
        case urn_length:
            if (!equals_ignoring_ascii_case(text.substr(0, urn_prefix.size()), urn_prefix)) {
                return Unexpected{ParseError{"expected the hyphenated form after urn:uuid:"}};
            }
            return parse_hyphenated(text.substr(urn_prefix.size()), urn_prefix.size());
        default:
            return Unexpected{ParseError{
                "expected 32 digits, or 36, 38 or 45 characters in a hyphenated form, found " +
                std::to_string(text.size()) + " characters"}};
    }
}

std::string to_string(const Uuid& uuid) {
    static constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(hyphenated_length);
    for (std::size_t i = 0; i < uuid.bytes().size(); ++i) {
        // A hyphen goes before bytes 4, 6, 8 and 10, which puts them at text positions 8, 13, 18
        // and 23.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(digits[uuid.bytes()[i] >> 4]);
        text.push_back(digits[uuid.bytes()[i] & 0x0F]);
    }
    return text;
}

}  // namespace orvella::primitives::uuid

std::size_t std::hash<orvella::primitives::uuid::Uuid>::operator()(
    const orvella::primitives::uuid::Uuid& uuid) const noexcept {
    // Views the 16 bytes in place; equal UUIDs have equal bytes and therefore equal hashes.
    const std::string_view bytes(reinterpret_cast<const char*>(uuid.bytes().data()),
                                 uuid.bytes().size());
    return std::hash<std::string_view>{}(bytes);
}
