// The signed-in session as far as the root of the state needs it: how it starts from an
// established session, how it ends (logged out, account deleted, authentication rejected), and
// its display text. The cloud session, the workspace and the account workflows arrive with the
// session states and replace the inside of this class.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticated {

struct AuthenticatedTransition {
    struct LoggedOut {};
    struct AccountDeletionAccepted {
        effects::storage::files::layout::LocalClientScope scope;
    };
    struct AuthenticationRejected {
        std::optional<api::auth::authentication::ClientAuthenticationError> reason;
        encrypted::EncryptedContext encrypted;
        effects::storage::files::layout::LocalClientScope scope;
        bool had_client_token = false;
    };
    std::variant<LoggedOut, AccountDeletionAccepted, AuthenticationRejected> value;
};

class AuthenticatedModel {
  public:
    using Started = state_machine::outcome::continuing::ContinuingOutcome<AuthenticatedModel,
                                                                          AuthenticatedEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<AuthenticatedModel, AuthenticatedTransition,
                                              AuthenticatedEvent>;

    static Started start(authenticating::AuthenticatingTransition session,
                         const system::SystemContext& system);
    static Outcome update_with_context(AuthenticatedModel model, AuthenticatedEvent event,
                                       const system::SystemContext& system);

    // "authenticated (locked)" or "authenticated (unlocked)", for log records.
    std::string display_text() const;
    const authenticating::AuthenticatingTransition& session() const { return session_; }

  private:
    explicit AuthenticatedModel(authenticating::AuthenticatingTransition session)
        : session_(std::move(session)) {}

    authenticating::AuthenticatingTransition session_;
};

}  // namespace orvella::model::initialized::authenticated
