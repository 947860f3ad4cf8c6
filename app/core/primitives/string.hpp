// A text of at least one byte. White space counts as content; nothing is trimmed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/primitives/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::primitives::string {

class NonEmptyString {
  public:
    static Result<NonEmptyString, error::Error> from_str(std::string_view text);
    static Result<NonEmptyString, error::Error> try_from(std::string text);
    // None for the empty text, the value otherwise; never fails.
    static std::optional<NonEmptyString> from_optional(std::string_view text);

    const std::string& as_str() const { return text_; }
    std::string into_string() && { return std::move(text_); }

    friend bool operator==(const NonEmptyString&, const NonEmptyString&) = default;

  private:
    explicit NonEmptyString(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// User text: never printed.
std::string debug_string(const NonEmptyString& value);

}  // namespace orvella::primitives::string
