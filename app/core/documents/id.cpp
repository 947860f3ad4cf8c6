#include "app/core/documents/id.hpp"

namespace orvella::documents::id::detail {

Result<orvella_primitives::uuid::Uuid, orvella_primitives::error::Error> parse(
    std::string_view text) {
    return orvella_primitives::uuid::Uuid::parse(text).transform_error(
        [text](const orvella_primitives::uuid::ParseError&) {
            return orvella_primitives::error::Error::missing_value(text);
        });
}

}  // namespace orvella::documents::id::detail
