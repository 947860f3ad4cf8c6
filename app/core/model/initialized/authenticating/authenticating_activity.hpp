// The authenticating activity as far as the root of the state needs it: how it is started, the
// warm boot that reads the stored cloud.toml, and its display text. Sign-in, registration and
// recovery arrive with the session states and replace the inside of this class.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_start.hpp"
#include "app/core/model/initialized/authenticating/authenticating_transition.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating {

class AuthenticatingActivity {
  public:
    using Started = state_machine::outcome::continuing::ContinuingOutcome<AuthenticatingActivity,
                                                                          AuthenticatingEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<AuthenticatingActivity, AuthenticatingTransition,
                                              AuthenticatingEvent>;

    static Started start(AuthenticatingStart mode, const system::SystemContext& system);
    // Resumes the stored session once its cloud.toml is read and names the stored client.
    static Started start_warm_boot(security::SecurityContext security,
                                   encrypted::EncryptedContext encrypted,
                                   effects::storage::files::layout::LocalClientScope scope);
    static Outcome update(AuthenticatingActivity activity, AuthenticatingEvent event,
                          const system::SystemContext& system);

    // "warm boot", "sign-in" or "unexpected failure: " and its message, for log records.
    std::string display_text() const;
    // The encrypted context found on the device, if any.
    const std::optional<encrypted::EncryptedContext>& encrypted() const { return encrypted_; }
    // Why the server rejected the previous session, until the first handled step.
    const std::optional<api::auth::authentication::ClientAuthenticationError>& auth_rejection()
        const {
        return auth_rejection_;
    }

  private:
    struct WarmBoot {
        security::SecurityContext security;
        effects::storage::files::layout::LocalClientScope scope;
    };

    explicit AuthenticatingActivity(std::optional<encrypted::EncryptedContext> encrypted)
        : encrypted_(std::move(encrypted)) {}

    static Outcome read_cloud_file(AuthenticatingActivity activity,
                                   effects::storage::response::StorageReadResponse response);

    std::optional<encrypted::EncryptedContext> encrypted_;
    std::optional<WarmBoot> warm_boot_;
    std::optional<std::string> failure_;
    std::optional<api::auth::authentication::ClientAuthenticationError> auth_rejection_;
};

}  // namespace orvella::model::initialized::authenticating
