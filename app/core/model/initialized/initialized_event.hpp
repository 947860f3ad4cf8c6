// The event of the initialized phase: the signed-out or the signed-in session's events.
#pragma once

#include <variant>

#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized {

// Every event of the initialized phase.
struct InitializedEvent {
    struct Authenticating {
        wire::Boxed<authenticating::AuthenticatingEvent> event;
        friend bool operator==(const Authenticating&, const Authenticating&) = default;
    };
    struct Authenticated {
        wire::Boxed<authenticated::AuthenticatedEvent> event;
        friend bool operator==(const Authenticated&, const Authenticated&) = default;
    };
    // Events the phase feeds itself (client invalidation, the system context, a deleted
    // credential, a reset document worker); their payloads arrive with the phase's states.
    struct MarkingClientInvalidated {
        friend bool operator==(const MarkingClientInvalidated&,
                               const MarkingClientInvalidated&) = default;
    };
    struct SystemContext {
        friend bool operator==(const SystemContext&, const SystemContext&) = default;
    };
    struct AuthenticationCredentialDeleted {
        friend bool operator==(const AuthenticationCredentialDeleted&,
                               const AuthenticationCredentialDeleted&) = default;
    };
    struct DocumentRuntimeReset {
        friend bool operator==(const DocumentRuntimeReset&, const DocumentRuntimeReset&) = default;
    };
    std::variant<Authenticating, Authenticated, MarkingClientInvalidated, SystemContext,
                 AuthenticationCredentialDeleted, DocumentRuntimeReset>
        value;
    friend bool operator==(const InitializedEvent&, const InitializedEvent&) = default;
};

}  // namespace orvella::model::initialized

ORVELLA_WIRE_VARIANT(orvella::model::initialized::InitializedEvent, "InitializedEvent", 2,
                     authenticating, authenticated, MarkingClientInvalidated, SystemContext,
                     AuthenticationCredentialDeleted, DocumentRuntimeReset);
