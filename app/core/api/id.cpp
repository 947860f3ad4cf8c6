/*
 * Carries a UUID parser refusal over into the shared primitives error, keeping its description, so
 * identifiers of every kind report bad text alike.
 */
#include "app/core/api/id.hpp"

namespace orvella::api::id::detail {

Result<primitives::uuid::Uuid, primitives::error::Error> parse_uuid(std::string_view text) {
    return primitives::uuid::Uuid::parse(text).transform_error(
        [](primitives::uuid::ParseError error) {
            return primitives::error::Error{
                primitives::error::Error::InvalidUuid{std::move(error.description)}};
        });
}

}  // namespace orvella::api::id::detail
