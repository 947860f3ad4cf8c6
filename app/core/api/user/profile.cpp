/*
 * Reads and writes a user's name as a JSON object with two required, non-empty strings.
 */
#include "app/core/api/user/profile.hpp"

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"

namespace orvella::api::json {

using user::UserProfile;

UserProfile Codec<UserProfile>::read(const Value& value) {
    ObjectReader object(value, "struct UserProfile");
    UserProfile profile{object.required<primitives::string::NonEmptyString>("firstName"),
                        object.required<primitives::string::NonEmptyString>("lastName")};
    // Has to come after both reads: a key not asked for by then, such as `x`, is refused.
    object.finish();
    return profile;
}

Written Codec<UserProfile>::write(const UserProfile& value) {
    return {{"firstName", json::write(value.first_name)},
            {"lastName", json::write(value.last_name)}};
}

}  // namespace orvella::api::json
