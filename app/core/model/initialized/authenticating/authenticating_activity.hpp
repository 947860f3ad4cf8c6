// The authenticating activity as far as the root of the state needs it: how it is started, how
// a warm boot moves on to the signed-in session, and its display text. Sign-in, registration and
// recovery arrive with the session states and replace the inside of this class.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating {

// The session is established: what the signed-in session starts from.
struct AuthenticatingTransition {
    security::SecurityContext security;
    encrypted::EncryptedContext encrypted;
    effects::storage::files::layout::LocalClientScope scope;
};

// How the activity begins when nothing stored lets the device resume its session.
struct StartMode {
    struct Fresh {};
    struct WithLocalEncryptedContext {
        encrypted::EncryptedContext encrypted;
    };
    struct AfterAuthRejection {
        encrypted::EncryptedContext encrypted;
    };
    std::variant<Fresh, WithLocalEncryptedContext, AfterAuthRejection> value;
};

class AuthenticatingActivity {
  public:
    using Started = state_machine::outcome::continuing::ContinuingOutcome<AuthenticatingActivity,
                                                                          AuthenticatingEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<AuthenticatingActivity, AuthenticatingTransition,
                                              AuthenticatingEvent>;

    static Started start(StartMode mode, const system::SystemContext& system);
    // Resumes with the stored credentials.
    static Started start_warm_boot(security::SecurityContext security,
                                   encrypted::EncryptedContext encrypted,
                                   effects::storage::files::layout::LocalClientScope scope);
    static Outcome update(AuthenticatingActivity activity, AuthenticatingEvent event,
                          const system::SystemContext& system);

    // "warm boot" or "sign-in", for log records.
    std::string display_text() const;
    // The encrypted context found on the device, if any.
    const std::optional<encrypted::EncryptedContext>& encrypted() const { return encrypted_; }

  private:
    struct WarmBoot {
        security::SecurityContext security;
        effects::storage::files::layout::LocalClientScope scope;
    };

    explicit AuthenticatingActivity(std::optional<encrypted::EncryptedContext> encrypted,
                                    std::optional<WarmBoot> warm_boot = std::nullopt)
        : encrypted_(std::move(encrypted)), warm_boot_(std::move(warm_boot)) {}

    std::optional<encrypted::EncryptedContext> encrypted_;
    std::optional<WarmBoot> warm_boot_;
};

}  // namespace orvella::model::initialized::authenticating
