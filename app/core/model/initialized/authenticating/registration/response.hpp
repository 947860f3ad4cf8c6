// Sends the register request once the identity is stored, and checks the server's reply against
// the user and client this device registered.
#pragma once

#include <optional>

#include "app/core/api/id.hpp"
#include "app/core/encryption/secret_bytes.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_transition.hpp"
#include "app/core/model/initialized/authenticating/registration/storage.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating::registration::response {

struct RegisteringWithCloudStage {
    using Event = RegisteringWithCloudStageEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RegisteringWithCloudStage, Event>;

    encrypted::EncryptedContext context;
    // A new user's only: shown once the server accepts.
    std::optional<encryption::SecretBytes> recovery_key;
    api::id::UserPublicId user_id;
    api::id::ClientPublicId client_id;

    static Started start(storage::StoringEncryptionContextTransition::Stored stored,
                         const system::SystemContext& system);
};

// Either the registration is over (registered or failed), or a new user's recovery key is to be
// shown: the key with what the registration completes with once it is saved.
struct RegisterReply {
    struct ShowRecoveryKey {
        encryption::SecretBytes recovery_key;
        RegistrationTransition::Registered registered;
    };
    Variant<RegistrationTransition, ShowRecoveryKey> value;
};

RegisterReply handle_register_reply(RegisteringWithCloudStage stage,
                                    RegisteringWithCloudStageEvent response);

}  // namespace orvella::model::initialized::authenticating::registration::response
