// The event of the initialized phase: the signed-out or the signed-in session's events.
#pragma once

#include <optional>

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/model/initialized/marking_client_invalidated/marking_client_invalidated.hpp"
#include "app/core/model/initialized/system/system_context_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized {

// Every event of the initialized phase.
struct InitializedEvent {
    struct Authenticating {
        // Boxed, unlike the phase's own events below; InitializedModel::update opens it with `*`.
        // It has an effect only while the model is signing in.
        wire::Boxed<authenticating::AuthenticatingEvent> event;
        friend bool operator==(const Authenticating&, const Authenticating&) = default;
    };
    struct Authenticated {
        // Accepted only while the signed-in session is running. One that arrives after the session
        // was replaced is reported as invalid and leaves the model as it was.
        wire::Boxed<authenticated::AuthenticatedEvent> event;
        friend bool operator==(const Authenticated&, const Authenticated&) = default;
    };
    // Events the phase feeds itself: the marker write, the time checks, and the answers to the
    // clean-up after a rejected authentication.
    struct MarkingClientInvalidated {
        // Accepted only while the model is marking the client.
        marking_client_invalidated::MarkingClientInvalidatedEvent event;
        friend bool operator==(const MarkingClientInvalidated&,
                               const MarkingClientInvalidated&) = default;
    };
    struct SystemContext {
        // Handled whatever the model is doing, since the system context lives beside the current
        // activity and is passed on when that changes.
        system::SystemContextEvent event;
        friend bool operator==(const SystemContext&, const SystemContext&) = default;
    };
    // Two of these can follow one rejection: one for the access state and, if there was a client
    // token, one for that. The model logs them and doesn't wait for them.
    struct AuthenticationCredentialDeleted {
        effects::secret::SecretDeleteResponse response;
        friend bool operator==(const AuthenticationCredentialDeleted&,
                               const AuthenticationCredentialDeleted&) = default;
    };
    // Absent error: the reset was done.
    struct DocumentRuntimeReset {
        // A failed reset is logged as a warning, and signing in goes on all the same.
        std::optional<effects::document::DocumentRuntimeError> error;
        friend bool operator==(const DocumentRuntimeReset&, const DocumentRuntimeReset&) = default;
    };
    Variant<Authenticating, Authenticated, MarkingClientInvalidated, SystemContext,
            AuthenticationCredentialDeleted, DocumentRuntimeReset>
        value;
    friend bool operator==(const InitializedEvent&, const InitializedEvent&) = default;
};

}  // namespace orvella::model::initialized

// The names follow the order of the variant's alternatives. A new alternative needs a name here
// and a handler in InitializedModel::update, whose visit has to accept each one.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::InitializedEvent, "InitializedEvent", 2,
                     authenticating, authenticated, MarkingClientInvalidated, SystemContext,
                     AuthenticationCredentialDeleted, DocumentRuntimeReset);
