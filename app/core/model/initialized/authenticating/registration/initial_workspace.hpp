// A new user's first workspace: built from the typed names and the default group contexts, then
// saved by the document worker as one snapshot encrypted to the identity and the recovery key.
#pragma once

#include <string>

#include "app/core/effects/identity/response.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/model/initialized/authenticating/registration/pending_registration.hpp"
#include "app/core/model/initialized/authenticating/registration/prepared_registration.hpp"
#include "app/core/model/initialized/authenticating/registration/registration_event.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::registration::initial_workspace {

// The two ways the stage can end. Neither leaves anything for the stage to resume, since update
// consumes it.
struct GeneratingInitialWorkspaceTransition {
    struct Generated {
        // The encrypted identity given to start, passed through unchanged.
        encryption::encrypted_payload::EncryptedPayload identity;
        PreparedRegistration registration;
        encryption::passphrase::Passphrase passphrase;
    };
    struct Failed {
        // Either the runtime's error after "failed to generate initial workspace: ", or the reason
        // the registration could not be prepared, as it was given.
        std::string message;
    };
    Variant<Generated, Failed> value;
};

// Waits for a single reply: start returns the stage with its request, and the first event passed
// to update completes it, whether with Generated or Failed. The continuing arm of Outcome is never
// produced by update.
struct GeneratingInitialWorkspaceStage {
    using Event = GeneratingInitialWorkspaceStageEvent;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<GeneratingInitialWorkspaceStage,
                                                              Event>;
    using Outcome =
        state_machine::outcome::dual::Outcome<GeneratingInitialWorkspaceStage,
                                              GeneratingInitialWorkspaceTransition, Event>;

    // Always a new user.
    PendingRegistration registration;
    encryption::encrypted_payload::EncryptedPayload identity;
    // Its recipient is read in start to encrypt the snapshot, and the whole material later goes
    // into the prepared registration.
    effects::identity::RecoveryMaterial recovery;
    // Not used by this stage, only carried to the Generated transition; a failure drops it with
    // the stage.
    encryption::passphrase::Passphrase passphrase;
    // The same recipient the snapshot is encrypted to, kept so that the prepared registration is
    // built with the matching key.
    encryption::recipient::Recipient identity_recipient;

    // Refused, with nothing requested, when the recovery recipient cannot be read.
    static Result<Started, std::string> start(
        PendingRegistration registration, encryption::passphrase::Passphrase passphrase,
        encryption::encrypted_payload::EncryptedPayload identity,
        encryption::recipient::Recipient identity_recipient,
        effects::identity::RecoveryMaterial recovery, localization::Locale locale);
    static Outcome update(GeneratingInitialWorkspaceStage stage, Event event,
                          const system::SystemContext& system);
};

}  // namespace orvella::model::initialized::authenticating::registration::initial_workspace
