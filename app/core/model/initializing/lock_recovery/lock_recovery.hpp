// model::initializing::lock_recovery::LockRecovery: finishes a lock that stopped half-way. The
// lock journal names whether the identity stays or is replaced by identity.pending; the replay
// checks the replacement, removes the stored passphrase, promotes the replacement and deletes the
// journal last, one idempotent step at a time. A failed step waits for the user's retry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/effects/storage/files/journals.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/model/initializing/lock_recovery/lock_recovery_event.hpp"
#include "app/core/model/initializing/recovery_stage.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initializing::lock_recovery {

enum class LockRecoveryCheckpoint { VerifyReplacement, DeleteSecret, PromotePending, ClearIntent };

// The checkpoint's name, e.g. "DeleteSecret".
std::string_view to_string(LockRecoveryCheckpoint checkpoint);

class LockRecovery {
  public:
    using EncryptedPayload = encryption::encrypted_payload::EncryptedPayload;
    using Command = runtime::Command<LockRecoveryEvent>;
    using Continuing =
        state_machine::outcome::continuing::ContinuingOutcome<LockRecovery, LockRecoveryEvent>;
    // Completes with the identity the device keeps, to be held locked.
    using Outcome =
        state_machine::outcome::dual::Outcome<LockRecovery, EncryptedPayload, LockRecoveryEvent>;

    using Running = RecoveryRunning<LockRecoveryCheckpoint>;
    using Failed = RecoveryFailed<LockRecoveryCheckpoint>;
    using Stage = RecoveryStage<LockRecoveryCheckpoint>;

    // `pending` is identity.pending, already read as an encrypted payload, when it exists.
    static Continuing start(effects::storage::files::layout::LocalClientScope scope,
                            EncryptedPayload identity, std::optional<EncryptedPayload> pending,
                            const effects::storage::files::LockIntent& intent);
    static Outcome update(LockRecovery recovery, LockRecoveryEvent event);

    Command command_for(LockRecoveryCheckpoint checkpoint) const;
    static Continuing continue_at(LockRecovery recovery, LockRecoveryCheckpoint checkpoint);
    static Continuing fail(LockRecovery recovery, LockRecoveryCheckpoint checkpoint,
                           std::string message);

    const Stage& stage() const { return stage_; }
    const EncryptedPayload& identity() const { return identity_; }

  private:
    LockRecovery(effects::storage::files::layout::LocalClientScope scope, EncryptedPayload identity)
        : identity_(std::move(identity)), scope_(std::move(scope)) {}

    EncryptedPayload identity_;
    std::optional<EncryptedPayload> pending_;
    Stage stage_ = Running{LockRecoveryCheckpoint::VerifyReplacement};
    effects::storage::files::layout::LocalClientScope scope_;
    bool promote_pending_ = false;
};

}  // namespace orvella::model::initializing::lock_recovery
