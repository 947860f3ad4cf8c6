// A bearer token of the server, kept whole: its kind prefix, an underscore, then the secret.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/primitives/error.hpp"
#include "lib/result/result.hpp"

namespace orvella::primitives::token {

class SecurityToken {
  public:
    // `prefix` is the expected kind stem (non-empty, without underscores). The text is not
    // trimmed.
    static Result<SecurityToken, error::Error> try_from_prefix(std::string_view text,
                                                               std::string_view prefix);

    const std::string& as_str() const { return text_; }

    friend bool operator==(const SecurityToken&, const SecurityToken&) = default;

  private:
    explicit SecurityToken(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

// A secret: never printed.
std::string debug_string(const SecurityToken& token);

}  // namespace orvella::primitives::token
