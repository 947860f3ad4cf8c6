// How the initializing phase ends: the session kind the initialized phase starts with, or a
// new initialization after an invalidated client was cleaned up.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticating/earlier_client.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/model/launch/launch_settings.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initializing {

struct InitializingTransition {
    struct Authenticating {
        initialized::system::SystemContext system;
        // The identity a signed-out session left, with the scope it was stored under.
        std::optional<initialized::authenticating::EarlierClient> earlier;
        // The stored session was damaged: the sign-in says so.
        bool session_damaged = false;
    };
    struct Authenticated {
        initialized::system::SystemContext system;
        initialized::security::SecurityContext security;
        initialized::encrypted::EncryptedContext encrypted;
        effects::storage::files::layout::LocalClientScope scope;
    };
    struct Restart {
        LaunchSettings launch;
        initialized::system::SelectedTimezone timezone;
    };
    Variant<Authenticating, Authenticated, Restart> value;
};

// "transitioning to authenticating", "transitioning to authenticated" or "restarting after
// client invalidation fulfillment".
std::string display_text(const InitializingTransition& transition);

}  // namespace orvella::model::initializing
