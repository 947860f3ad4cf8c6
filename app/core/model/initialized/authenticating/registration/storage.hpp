// Writes the new identity file into the new client's directory; only then may the register
// request go out. For a new user it then marks the device as signed out of the new account
// ("current-session.toml", status logged out): should the application end before the
// credentials are stored, the next start signs in to that account with its identity instead of
// registering a new client that only the lost one could admit.
#pragma once

#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/model/initialized/authenticating/registration/prepared_registration.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::registration::storage {

struct StoringEncryptionContextTransition {
    struct Stored {
        encrypted::EncryptedContext context;
        PreparedRegistration registration;
    };
    struct Failed {
        std::string message;
    };
    Variant<Stored, Failed> value;
};

struct StoringEncryptionContextStage {
    using Event = StoringEncryptionContextStageEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<StoringEncryptionContextStage, Event>;
    using Outcome =
        state_machine::outcome::dual::Outcome<StoringEncryptionContextStage,
                                              StoringEncryptionContextTransition, Event>;

    PreparedRegistration registration;
    // The new identity with its passphrase, unlocked. The stage lasts as long as the identity
    // write, and for a new user the session marker's, is outstanding.
    encrypted::EncryptedContext context;
    effects::storage::files::layout::LocalClientScope scope;

    static Started start(PreparedRegistration registration,
                         encryption::encrypted_payload::EncryptedPayload identity,
                         encryption::passphrase::Passphrase passphrase,
                         const system::SystemContext& system);
    static Outcome update(StoringEncryptionContextStage stage, Event event);

  private:
    Outcome stored() &&;
};

}  // namespace orvella::model::initialized::authenticating::registration::storage
