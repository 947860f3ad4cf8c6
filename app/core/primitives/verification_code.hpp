// A six-digit verification code, exactly as typed (leading zeros kept).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/primitives/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::primitives::verification_code {

class VerificationCode {
  public:
    // Exactly six ASCII digits; white space and digits of other scripts are refused.
    static Result<VerificationCode, error::Error> from_str(std::string_view text);

    const std::string& as_str() const { return text_; }

    friend bool operator==(const VerificationCode&, const VerificationCode&) = default;

  private:
    explicit VerificationCode(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// Whether typing more could still make the text a code, white space around it aside: false once
// it holds a character other than an ASCII digit, or a seventh digit.
bool can_become_code(std::string_view typed);

// Always "[redacted]", so a code never reaches a log.
std::string debug_string(const VerificationCode& code);

}  // namespace orvella::primitives::verification_code
