// The free context text of a group or an individual, and the short form lists and headers show.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/primitives/error.hpp"
#include "app/core/primitives/string.hpp"
#include "lib/result/result.hpp"

namespace orvella::domain::people::context {

class Context {
  public:
    // Accepts exactly the non-empty texts.
    static Result<Context, primitives::error::Error> from_str(std::string_view text);

    const primitives::string::NonEmptyString& text() const { return text_; }

    // The first sentence holding a letter or digit, trimmed, cut to 160 user-perceived
    // characters (then ending in "…"); the empty text when no sentence qualifies.
    std::string summary() const;

    friend bool operator==(const Context&, const Context&) = default;

  private:
    explicit Context(primitives::string::NonEmptyString text) : text_(std::move(text)) {}

    primitives::string::NonEmptyString text_;
};

// User text: never printed.
std::string debug_string(const Context& context);

}  // namespace orvella::domain::people::context
