// model::initializing::InitializingEvent: the answers the initializing phase feeds itself. The
// first seven cross the interface (a recovery's retry and the failure screen's ways on travel back
// in view-model commands); the clean-up's answers and the setting aside of the session never do.
#pragma once

#include <string>

#include "app/core/effects/storage/response.hpp"
#include "app/core/effects/time/timezone.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context_event.hpp"
#include "app/core/model/initializing/fulfilling_client_invalidation/fulfilling_client_invalidation.hpp"
#include "app/core/model/initializing/security/initializing_security_context_event.hpp"
#include "app/core/model/initializing/system/initializing_system_context_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initializing {

struct InitializingEvent {
    struct TimezoneResolved {
        effects::time::timezone::TimezoneResponse response;
        friend bool operator==(const TimezoneResolved&, const TimezoneResolved&) = default;
    };
    struct SystemContext {
        system::InitializingSystemContextEvent event;
        friend bool operator==(const SystemContext&, const SystemContext&) = default;
    };
    struct CurrentSessionRead {
        effects::storage::response::StorageReadResponse response;
        friend bool operator==(const CurrentSessionRead&, const CurrentSessionRead&) = default;
    };
    struct SecurityContext {
        security::InitializingSecurityContextEvent event;
        friend bool operator==(const SecurityContext&, const SecurityContext&) = default;
    };
    struct EncryptedContext {
        encrypted::InitializingEncryptedContextEvent event;
        friend bool operator==(const EncryptedContext&, const EncryptedContext&) = default;
    };
    // Offered by the failure screen: start initialization again.
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Offered by the failure screen: set the stored session aside, then start again, which leads
    // to the sign-in.
    struct SignInAgain {
        friend bool operator==(const SignInAgain&, const SignInAgain&) = default;
    };
    struct FulfillingClientInvalidation {
        fulfilling_client_invalidation::FulfillingClientInvalidationEvent event;
        friend bool operator==(const FulfillingClientInvalidation&,
                               const FulfillingClientInvalidation&) = default;
    };
    // The answer to setting the stored session aside.
    struct SessionSetAside {
        effects::storage::response::StorageRenameResponse response;
        friend bool operator==(const SessionSetAside&, const SessionSetAside&) = default;
    };
    Variant<TimezoneResolved, SystemContext, CurrentSessionRead, SecurityContext, EncryptedContext,
            Retry, SignInAgain, FulfillingClientInvalidation, SessionSetAside>
        value;
    friend bool operator==(const InitializingEvent&, const InitializingEvent&) = default;
};

// The event's text in log records, e.g. "current session read: not found".
std::string to_string(const InitializingEvent& event);

}  // namespace orvella::model::initializing

ORVELLA_WIRE_VARIANT(orvella::model::initializing::InitializingEvent, "InitializingEvent", 7,
                     TimezoneResolved, SystemContext, CurrentSessionRead, SecurityContext,
                     EncryptedContext, Retry, SignInAgain, FulfillingClientInvalidation,
                     SessionSetAside);
ORVELLA_WIRE_DECLARE(orvella::model::initializing::InitializingEvent);
