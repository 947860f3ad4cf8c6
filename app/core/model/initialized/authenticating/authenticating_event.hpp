// The event of the authenticating activity: e-mail verification, registration and recovery.
#pragma once

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_event.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context_event.hpp"
#include "app/core/model/initialized/authenticating/verify/verify_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticating {

// Everything the user does while the device is not signed in.
struct AuthenticatingEvent {
    struct VerifyEmail {
        verify::VerifyEvent event;
        friend bool operator==(const VerifyEmail&, const VerifyEmail&) = default;
    };
    struct Register {
        registration::RegistrationEvent event;
        friend bool operator==(const Register&, const Register&) = default;
    };
    struct Recovery {
        recovery::RecoveryEvent event;
        friend bool operator==(const Recovery&, const Recovery&) = default;
    };
    // On a failure's screen: try what failed again.
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // The answers the activity feeds itself: the health probe's reply, the stored cloud.toml of
    // a warm boot, the storing of the new security context and the timer of a failure's recheck.
    struct ApiHealth {
        effects::http::types::EmptyCloudResponse response;
        friend bool operator==(const ApiHealth&, const ApiHealth&) = default;
    };
    struct CloudFileRead {
        effects::storage::response::StorageReadResponse response;
        friend bool operator==(const CloudFileRead&, const CloudFileRead&) = default;
    };
    struct Store {
        store::StoringSecurityContextEvent event;
        friend bool operator==(const Store&, const Store&) = default;
    };
    // After a failure, the time to ask the server's health again.
    struct HealthRecheckDue {
        friend bool operator==(const HealthRecheckDue&, const HealthRecheckDue&) = default;
    };
    Variant<VerifyEmail, Register, Recovery, Retry, ApiHealth, CloudFileRead, Store,
            HealthRecheckDue>
        value;
    friend bool operator==(const AuthenticatingEvent&, const AuthenticatingEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticating

ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticating::AuthenticatingEvent,
                     "AuthenticatingEvent", 4, verifyEmail, register, recovery, retry, ApiHealth,
                     CloudFileRead, Store, HealthRecheckDue);
// The case names the event in the wrong-kind log; each payload keeps its own redaction.
ORVELLA_WIRE_DEBUG_SAFE(orvella::model::initialized::authenticating::AuthenticatingEvent);
ORVELLA_WIRE_DECLARE(orvella::model::initialized::authenticating::AuthenticatingEvent);
