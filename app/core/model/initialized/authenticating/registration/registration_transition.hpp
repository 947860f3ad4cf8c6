// How a registration ends: registered with the server (the encryption context is stored and the
// credentials are to be stored next), or failed with a message.
#pragma once

#include <string>

#include "app/core/model/initialized/authenticating/registration/recovery_key_stage.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::registration {

struct RegistrationTransition {
    // The encryption context, the register reply's authentication and client snapshot, and the
    // registered user and client.
    using Registered = recovery_key::RecoveryKeyStageTransition;
    struct Failed {
        std::string message;
    };
    Variant<Registered, Failed> value;
};

}  // namespace orvella::model::initialized::authenticating::registration
