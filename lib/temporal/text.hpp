// Unicode text helpers shared by the readers of this module: recurrence texts, date queries and
// calendar names are typed by people, so case and white space follow Unicode, not ASCII.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvella::temporal::text {

// Full Unicode lower-casing (root locale). Invalid UTF-8 becomes U+FFFD.
std::string to_lower(std::string_view text);
// `text` without Unicode white space at either end.
std::string_view trim(std::string_view text);
// The words of `text` between runs of Unicode white space.
std::vector<std::string_view> split_whitespace(std::string_view text);
// Whether the first code point of `text` is alphabetic; false for empty or malformed text.
bool starts_with_alphabetic(std::string_view text);
// Decimal ASCII digits, optionally after one plus sign, that fit 64 bits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);
// Whether `lowered` equals the ASCII `name` lower-cased.
bool equals_lowered_name(std::string_view lowered, std::string_view name);

}  // namespace orvella::temporal::text
