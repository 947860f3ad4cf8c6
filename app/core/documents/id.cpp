/*
 * Parses a UUID and turns any parse failure into a missing-value error that carries the text as
 * given.
 */
#include "app/core/documents/id.hpp"

namespace orvella::documents::id::detail {

Result<primitives::uuid::Uuid, primitives::error::Error> parse(std::string_view text) {
    return primitives::uuid::Uuid::parse(text).transform_error(
        [text](const primitives::uuid::ParseError&) {
            return primitives::error::Error::missing_value(text);
        });
}

}  // namespace orvella::documents::id::detail
