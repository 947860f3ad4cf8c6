// The event of the authenticated phase.
#pragma once

#include <optional>
#include <string>

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/model/initialized/authenticated/active/active_model_event.hpp"
#include "app/core/model/initialized/authenticated/logging_out/logging_out_event.hpp"
#include "app/core/model/initialized/authenticated/session_events.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated {

// The event of the signed-in session. A revoked client's identifier is taken as text and
// parsed by the model, which ignores one that does not parse.
struct AuthenticatedEvent {
    // Accepted whatever kind the model is in, since the cloud session runs beside all of them.
    struct Session {
        cloud_session::CloudSessionEvent event;
        friend bool operator==(const Session&, const Session&) = default;
    };
    // Meant for the locked kind; in another kind the model refuses it as invalid and stays as it
    // is.
    struct Locked {
        locked::LockedEvent event;
        friend bool operator==(const Locked&, const Locked&) = default;
    };
    // Carries no data: the model takes what it needs from the session it holds, and first ends a
    // workspace that is open.
    struct Logout {
        friend bool operator==(const Logout&, const Logout&) = default;
    };
    struct RevokeClient {
        std::string client_id;
        friend bool operator==(const RevokeClient&, const RevokeClient&) = default;
    };
    // Does not come from the screen alone: after setting stored files aside the model sends itself
    // a Restart through this case.
    struct Failed {
        failed::FailedEvent event;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    // The model does not read the payload. The event changes nothing while activating and is
    // refused as invalid in another kind.
    struct Activating {
        activating::ActivatingEvent event;
        friend bool operator==(const Activating&, const Activating&) = default;
    };
    struct Active {
        active::ActiveModelEvent event;
        friend bool operator==(const Active&, const Active&) = default;
    };
    // Answers of the keychain, the identity and document workers, the logout operations and the
    // revoke request; the core feeds them to itself.
    struct SecretStored {
        // This answer is merely logged. The store that belongs to an unlock has its own case,
        // UnlockSecretStored, because that one moves the model on.
        effects::secret::SecretStoreResponse response;
        friend bool operator==(const SecretStored&, const SecretStored&) = default;
    };
    // First of the two answers during an unlock; UnlockSecretStored is the one after which the
    // session can be unlocked.
    struct UnlockIdentityValidated {
        effects::identity::ValidateIdentityResponse response;
        friend bool operator==(const UnlockIdentityValidated&,
                               const UnlockIdentityValidated&) = default;
    };
    struct UnlockSecretStored {
        effects::secret::SecretStoreResponse response;
        friend bool operator==(const UnlockSecretStored&, const UnlockSecretStored&) = default;
    };
    // Absent error: the reset was done.
    struct DocumentRuntimeReset {
        std::optional<effects::document::DocumentRuntimeError> error;
        friend bool operator==(const DocumentRuntimeReset&, const DocumentRuntimeReset&) = default;
    };
    // Steps of a logout under way; refused as invalid when the model is not logging out.
    struct LoggingOut {
        logging_out::LoggingOutEvent event;
        friend bool operator==(const LoggingOut&, const LoggingOut&) = default;
    };
    // Holds no client identifier, so the answer cannot be matched to one request; on success the
    // model polls the session for the new state.
    struct ClientRevoked {
        effects::http::types::EmptyCloudResponse result;
        friend bool operator==(const ClientRevoked&, const ClientRevoked&) = default;
    };
    Variant<Session, Locked, Logout, RevokeClient, Failed, Activating, Active, SecretStored,
            UnlockIdentityValidated, UnlockSecretStored, DocumentRuntimeReset, LoggingOut,
            ClientRevoked>
        value;
    friend bool operator==(const AuthenticatedEvent&, const AuthenticatedEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticated

// The thirteen names stand in the order of the variant's cases, so a case added or moved there
// needs the same change here.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticated::AuthenticatedEvent,
                     "AuthenticatedEvent", 7, session, locked, logout, revokeClient, failed,
                     activating, active, SecretStored, UnlockIdentityValidated, UnlockSecretStored,
                     DocumentRuntimeReset, LoggingOut, ClientRevoked);
ORVELLA_WIRE_DECLARE(orvella::model::initialized::authenticated::AuthenticatedEvent);
