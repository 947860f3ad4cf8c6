#include "app/core/primitives/verification_code.hpp"

#include <algorithm>

namespace orvella::primitives::verification_code {

namespace {

constexpr std::size_t code_length = 6;

}  // namespace

Result<VerificationCode, error::Error> VerificationCode::from_str(std::string_view text) {
    const bool ascii_digits =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (text.size() != code_length || !ascii_digits) {
        return Unexpected{error::Error{error::Error::InvalidVerificationCode{}}};
    }
    return VerificationCode(std::string(text));
}

std::string debug_string(const VerificationCode&) {
    return "[redacted]";
}

}  // namespace orvella::primitives::verification_code
