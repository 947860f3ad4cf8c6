// The account recovery on this device: verify the e-mail address, open the server's challenge with
// the recovery key, prove it with a brand-new identity, then store that identity and the session.
// Nothing is written to the device before the server accepted the proof; every failure waits in
// one failed stage for the user's retry or cancel.
#pragma once

#include <string>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_event.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_stage.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initialized/security/security_context.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticating::recovery {

struct RecoveryCompletion {
    // The user left the ceremony, or chose to go back to login.
    struct Cancelled {};
    // The ceremony cannot go on and begins again from the e-mail address.
    struct Restart {};
    // The device holds a new identity and a stored session of the account.
    struct Completed {
        encrypted::EncryptedContext encrypted;
        // As the user typed it.
        encryption::recovery_key::RecoveryKeyPayload recovery_key;
        effects::storage::files::CloudFile cloud_file;
        security::SecurityContext security;
        effects::storage::files::layout::LocalClientScope scope;
    };
    Variant<Cancelled, Restart, Completed> value;
};

class RecoveryWorkflow {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RecoveryWorkflow, RecoveryEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<RecoveryWorkflow, RecoveryCompletion, RecoveryEvent>;

    // Asks the server to send a code to the address.
    static Started start(primitives::email::EmailAddress email,
                         const system::SystemContext& system);
    static Outcome update(RecoveryWorkflow workflow, RecoveryEvent event,
                          const system::SystemContext& system);
    // After an accepted proof: fetches the client snapshot the proof activated.
    static Started begin_fetching_client(PreparedRecovery prepared,
                                         const system::SystemContext& system);

    const RecoveryStage& stage() const { return stage_; }
    // The stage's text.
    std::string display_text() const { return to_string(stage_); }

    explicit RecoveryWorkflow(RecoveryStage stage);
    // Out of line, so moving and destroying the stages is compiled once, not in every holder.
    RecoveryWorkflow(RecoveryWorkflow&& other) noexcept;
    RecoveryWorkflow& operator=(RecoveryWorkflow&& other) noexcept;
    ~RecoveryWorkflow();

  private:
    RecoveryStage stage_;
};

}  // namespace orvella::model::initialized::authenticating::recovery
