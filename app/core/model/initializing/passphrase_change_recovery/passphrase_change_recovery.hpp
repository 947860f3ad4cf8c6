// model::initializing::passphrase_change_recovery::PassphraseChangeRecovery: finishes or abandons
// a passphrase change that stopped half-way. It learns which identity the saved passphrase opens
// (the canonical one, else a pending one the journal vouches for), then discards or promotes
// identity.pending and deletes the journal last. A failed step waits for the user's retry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initializing/passphrase_change_recovery/passphrase_change_recovery_event.hpp"
#include "app/core/model/initializing/recovery_stage.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initializing::passphrase_change_recovery {

enum class PassphraseChangeRecoveryCheckpoint {
    // Only where a failure is recorded: the saved passphrase opens neither identity.
    SelectIdentity,
    ValidateCanonical,
    ValidatePending,
    DeletePending,
    PromotePending,
    ClearJournal,
};

class PassphraseChangeRecovery {
  public:
    using EncryptedPayload = encryption::encrypted_payload::EncryptedPayload;
    using Passphrase = encryption::passphrase::Passphrase;
    using Checkpoint = PassphraseChangeRecoveryCheckpoint;
    using Event = PassphraseChangeRecoveryEvent;
    using Command = runtime::Command<Event>;
    using Continuing =
        state_machine::outcome::continuing::ContinuingOutcome<PassphraseChangeRecovery, Event>;
    // Completes with the identity that the saved passphrase opens, unlocked.
    using Outcome =
        state_machine::outcome::dual::Outcome<PassphraseChangeRecovery,
                                              initialized::encrypted::EncryptedContext, Event>;

    using Running = RecoveryRunning<Checkpoint>;
    using Failed = RecoveryFailed<Checkpoint>;
    using Stage = RecoveryStage<Checkpoint>;

    // Runs the check of the canonical identity first. `pending_matches_journal` says whether
    // identity.pending's digest is the one the journal recorded (false without one).
    static Continuing start(effects::storage::files::layout::LocalClientScope scope,
                            EncryptedPayload canonical, std::optional<EncryptedPayload> pending,
                            Passphrase saved_passphrase, bool pending_matches_journal);
    static Outcome update(PassphraseChangeRecovery recovery, Event event);

    Command command_for(Checkpoint checkpoint) const;
    static Continuing continue_at(PassphraseChangeRecovery recovery, Checkpoint checkpoint);
    static Continuing fail(PassphraseChangeRecovery recovery, Checkpoint checkpoint,
                           std::string message);
    static Continuing fail_pair(PassphraseChangeRecovery recovery);

    const Stage& stage() const { return stage_; }

  private:
    PassphraseChangeRecovery(effects::storage::files::layout::LocalClientScope scope,
                             EncryptedPayload canonical, std::optional<EncryptedPayload> pending,
                             Passphrase saved_passphrase, bool pending_matches_journal)
        : canonical_(std::move(canonical)),
          pending_(std::move(pending)),
          scope_(std::move(scope)),
          saved_passphrase_(std::move(saved_passphrase)),
          pending_matches_journal_(pending_matches_journal) {}

    static Outcome on_canonical_validated(PassphraseChangeRecovery recovery,
                                          const effects::identity::ValidateIdentityResponse& r);
    static Outcome on_pending_validated(PassphraseChangeRecovery recovery,
                                        const effects::identity::ValidateIdentityResponse& r);

    EncryptedPayload canonical_;
    std::optional<EncryptedPayload> pending_;
    std::optional<EncryptedPayload> unlocked_;
    Stage stage_ = Running{Checkpoint::ValidateCanonical};
    effects::storage::files::layout::LocalClientScope scope_;
    Passphrase saved_passphrase_;
    bool pending_matches_journal_;
};

}  // namespace orvella::model::initializing::passphrase_change_recovery
