/*
 * Accepts a code of exactly six ASCII digits, judges text that is still being typed, and masks
 * codes in debug output.
 */
#include "app/core/primitives/verification_code.hpp"

#include <algorithm>

namespace orvella::primitives::verification_code {

namespace {

constexpr std::size_t code_length = 6;

// Also true for empty text, so `from_str` relies on its length check to refuse that.
bool ascii_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Result<VerificationCode, error::Error> VerificationCode::from_str(std::string_view text) {
    if (text.size() != code_length || !ascii_digits(text)) {
        return Unexpected{error::Error{error::Error::InvalidVerificationCode{}}};
    }
    return VerificationCode(std::string(text));
}

bool can_become_code(std::string_view typed) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = typed.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return true;
    }
    // Only the ends are cut: " 12 " leaves "12", while "1 2" keeps its space and is refused.
    const auto code = typed.substr(first, typed.find_last_not_of(space) - first + 1);
    return code.size() <= code_length && ascii_digits(code);
}

std::string debug_string(const VerificationCode&) {
    return "[redacted]";
}

}  // namespace orvella::primitives::verification_code
