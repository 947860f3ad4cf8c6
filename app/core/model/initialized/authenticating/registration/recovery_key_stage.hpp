// The last stage of a new user's registration: the server has accepted the account, and the
// recovery key is shown until the user confirms having saved it.
#pragma once

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/id.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key_screen.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating::registration::recovery_key {

// What the registration completes with once the key is saved.
struct RecoveryKeyStageTransition {
    encrypted::EncryptedContext context;
    api::auth::authentication::ClientAuthentication authentication;
    api::client::ClientSnapshot snapshot;
    api::id::UserPublicId user_id;
    api::id::ClientPublicId client_id;
};

struct RecoveryKeyStage {
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RecoveryKeyStage, RecoveryKeyEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<RecoveryKeyStage, RecoveryKeyStageTransition,
                                              RecoveryKeyEvent>;

    RecoveryKeyScreen screen;
    // Carried through to the end of the registration.
    RecoveryKeyStageTransition registered;

    static Started start(encryption::SecretBytes recovery_key,
                         RecoveryKeyStageTransition registered);
    static Outcome update(RecoveryKeyStage stage, RecoveryKeyEvent event);
};

}  // namespace orvella::model::initialized::authenticating::registration::recovery_key
