// A well-formed e-mail address, held whole and in lower case.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/primitives/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::primitives::email {

class EmailAddress {
  public:
    // Lower-cases the whole text (full Unicode mapping), then checks the address syntax. The
    // text is not trimmed: surrounding white space makes the address invalid. A display name
    // before the address in angle brackets is accepted and kept.
    static Result<EmailAddress, error::Error> from_str(std::string_view text);

    const std::string& as_str() const { return text_; }
    std::string into_string() && { return std::move(text_); }

    friend bool operator==(const EmailAddress&, const EmailAddress&) = default;

  private:
    explicit EmailAddress(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// Always "[redacted]", so an address never reaches a log.
std::string debug_string(const EmailAddress& address);

}  // namespace orvella::primitives::email
