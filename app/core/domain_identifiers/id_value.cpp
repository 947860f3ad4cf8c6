/*
 * Turns outside text into the canonical form that identifier values hold, and parses held text
 * back into a UUID on demand.
 */
#include "app/core/domain_identifiers/id_value.hpp"

#include <stdexcept>

#include "app/core/primitives/white_space.hpp"

namespace orvella::domain_identifiers::detail {

using primitives::uuid::ParseError;
using primitives::uuid::Uuid;

Result<std::string, ParseError> canonical_text(std::string_view text) {
    // A parse failure skips the transform, so the caller gets the parser's own error.
    return Uuid::parse(primitives::text::trim_white_space(text)).transform([](const Uuid& uuid) {
        return primitives::uuid::to_string(uuid);
    });
}

Uuid parse_held_text(const std::string& text) {
    // Nothing is trimmed here, because held text is already canonical.
    auto uuid = Uuid::parse(text);
    if (!uuid) {
        // Every constructor writes canonical text, so this is a broken invariant, not input.
        throw std::logic_error("id values are validated when constructed");
    }
    return *uuid;
}

std::string debug_text(std::string_view type_name, const std::string& text) {
    return std::string(type_name) + "(\"" + text + "\")";
}

}  // namespace orvella::domain_identifiers::detail
