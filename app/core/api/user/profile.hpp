// The user's name as the server keeps it: the "profile" of the registration request and of the
// account's user.
#pragma once

#include "app/core/api/json/codec.hpp"
#include "app/core/primitives/string.hpp"

namespace orvella::api::user {

struct UserProfile {
    primitives::string::NonEmptyString first_name;
    primitives::string::NonEmptyString last_name;
    friend bool operator==(const UserProfile&, const UserProfile&) = default;
};

}  // namespace orvella::api::user

ORVELLA_API_JSON(orvella::api::user::UserProfile);
