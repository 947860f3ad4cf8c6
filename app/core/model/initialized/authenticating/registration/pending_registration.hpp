// What a registration registers, before its identity exists: a new user (with the names typed
// on the name prompt), a new device of an existing user, or a new client on a known device.
#pragma once

#include <string_view>

#include "app/core/api/id.hpp"
#include "app/core/api/token.hpp"
#include "app/core/primitives/string.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::registration {

struct PendingRegistration {
    struct NewUser {
        api::token::RegistrationToken token;
        primitives::string::NonEmptyString first_name;
        primitives::string::NonEmptyString last_name;
        api::id::UserPublicId user_id;
        api::id::ClientPublicId client_id;
    };
    struct NewDevice {
        api::token::RegistrationToken token;
        api::id::UserPublicId user_id;
        api::id::ClientPublicId client_id;
    };
    struct NewClient {
        api::token::RegistrationToken token;
        api::id::UserPublicId user_id;
        api::id::ClientPublicId client_id;
    };
    Variant<NewUser, NewDevice, NewClient> value;

    bool is_new_user() const { return orvella::holds_alternative<NewUser>(value); }
    const api::token::RegistrationToken& token() const {
        return orvella::visit(
            [](const auto& kind) -> const auto& { return kind.token; }, value);
    }
    const api::id::UserPublicId& user_id() const {
        return orvella::visit(
            [](const auto& kind) -> const auto& { return kind.user_id; }, value);
    }
    const api::id::ClientPublicId& client_id() const {
        return orvella::visit(
            [](const auto& kind) -> const auto& { return kind.client_id; }, value);
    }
};

// "new user", "new device" or "new client": the `registration` field of the log records. The
// names are user text and never appear.
inline std::string_view to_string(const PendingRegistration& registration) {
    switch (registration.value.index()) {
        case 0:
            return "new user";
        case 1:
            return "new device";
        default:
            return "new client";
    }
}

}  // namespace orvella::model::initialized::authenticating::registration
