/*
 * Builds a SecurityToken from a text once its kind prefix has been checked, and gives debug output
 * a fixed text.
 */
#include "app/core/primitives/token.hpp"

namespace orvella::primitives::token {

Result<SecurityToken, error::Error> SecurityToken::try_from_prefix(std::string_view text,
                                                                   std::string_view prefix) {
    using error::Error;
    if (prefix.empty() || prefix.find('_') != std::string_view::npos) {
        return Unexpected{Error{Error::InvalidSecurityTokenPrefix{std::string(prefix)}}};
    }
    if (text.empty()) {
        return Unexpected{Error{Error::EmptySecurityToken{}}};
    }
    // The underscore is part of the match: for prefix "abc", the text "abcd_1" is refused as a
    // mismatch.
    const std::string stem = std::string(prefix) + "_";
    if (!text.starts_with(stem)) {
        return Unexpected{Error{Error::SecurityTokenPrefixMismatch{std::string(prefix)}}};
    }
    // "abc_" names a kind but carries no secret.
    if (text.size() == stem.size()) {
        return Unexpected{Error{Error::EmptySecurityToken{}}};
    }
    return SecurityToken(std::string(text));
}

std::string debug_string(const SecurityToken&) {
    return "SecurityToken([REDACTED])";
}

}  // namespace orvella::primitives::token
