// The registration the server asked for after e-mail verification: a new user, a new device or a
// new client, run as stages strictly one after another, each waiting for one outside answer.
#pragma once

#include <string>

#include "app/core/api/auth/verify.hpp"
#include "app/core/model/initialized/authenticating/registration/enter_name.hpp"
#include "app/core/model/initialized/authenticating/registration/initial_workspace.hpp"
#include "app/core/model/initialized/authenticating/registration/pending_registration.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key_stage.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_transition.hpp"
#include "app/core/model/initialized/authenticating/registration/response.hpp"
#include "app/core/model/initialized/authenticating/registration/storage.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::registration {

namespace identity {
// Waiting for the identity worker's new identity, made under the registration's empty passphrase.
struct GeneratingIdentityStage {
    PendingRegistration registration;
    encryption::passphrase::Passphrase passphrase;
};
}  // namespace identity

struct RegisterStage {
    Variant<enter_name::EnterNameStage, identity::GeneratingIdentityStage,
            initial_workspace::GeneratingInitialWorkspaceStage,
            storage::StoringEncryptionContextStage, response::RegisteringWithCloudStage,
            recovery_key::RecoveryKeyStage>
        value;
};

// "name prompt", "generating identity", "generating initial workspace", "storing encryption
// context", "registering with cloud" or "recovery key".
std::string to_string(const RegisterStage& stage);

struct RegisterScreen {
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RegisterScreen, RegistrationEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<RegisterScreen, RegistrationTransition,
                                                          RegistrationEvent>;

    RegisterStage stage;

    // The requirement alone decides what is registered.
    static Started start(api::auth::verify::RegistrationRequirement requirement);
    static Outcome update(RegisterScreen screen, RegistrationEvent event,
                          const system::SystemContext& system);
    // The identity worker's request for the new identity, with a recovery key for a new user,
    // and the stage that waits for it.
    static Started start_generating_identity(PendingRegistration registration);
};

// The screen's text is its stage's.
std::string to_string(const RegisterScreen& screen);

}  // namespace orvella::model::initialized::authenticating::registration
