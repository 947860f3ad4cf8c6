// How the authenticating activity begins when nothing stored lets the device resume its session.
#pragma once

#include <optional>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/model/initialized/authenticating/earlier_client.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating {

struct AuthenticatingStart {
    // The device holds no encrypted context.
    struct Fresh {};
    // The device holds an identity from an earlier session.
    struct LocalEncryptedContext {
        EarlierClient earlier;
    };
    // The server rejected the stored session; its stored credentials are already deleted.
    struct AfterAuthRejection {
        EarlierClient earlier;
        std::optional<api::auth::authentication::ClientAuthenticationError> reason;
    };
    // The stored session did not parse and was set aside: the person is told why they sign in.
    struct AfterDamagedSession {};
    // The account was deleted and this device cleaned up: the person is told so.
    struct AfterAccountDeleted {};
    Variant<Fresh, LocalEncryptedContext, AfterAuthRejection, AfterDamagedSession,
            AfterAccountDeleted>
        value;
};

}  // namespace orvella::model::initialized::authenticating
