/*
 * Builds NonEmptyString values. The private constructor checks nothing, so each path tests for
 * empty text before calling it; from_str copies its view and leaves that test to try_from.
 */
#include "app/core/primitives/string.hpp"

#include <utility>

namespace orvella::primitives::string {

Result<NonEmptyString, error::Error> NonEmptyString::from_str(std::string_view text) {
    return try_from(std::string(text));
}

Result<NonEmptyString, error::Error> NonEmptyString::try_from(std::string text) {
    if (text.empty()) {
        return Unexpected{error::Error{error::Error::EmptyString{}}};
    }
    // The text is already owned here, so moving it avoids a second copy.
    return NonEmptyString(std::move(text));
}

std::optional<NonEmptyString> NonEmptyString::from_optional(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return NonEmptyString(std::string(text));
}

std::string debug_string(const NonEmptyString&) {
    return "NonEmptyString([REDACTED])";
}

}  // namespace orvella::primitives::string
