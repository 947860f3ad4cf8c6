// model::initializing::encrypted::InitializingEncryptedContext: start-up's sub-state that learns
// whether the client that last used this device has an identity, and whether it opens. It reads
// the identity, identity.pending, both credential journals and the stored passphrase at once and,
// after every answer, decides afresh: wait, fail, delete a leftover, check the passphrase with the
// identity worker, or hand over to the replay of an interrupted lock or passphrase change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/files/journals.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/model/initializing/encrypted/identity_validation.hpp"
#include "app/core/model/initializing/encrypted/initializing_encrypted_context_event.hpp"
#include "app/core/model/initializing/initialization_value.hpp"
#include "app/core/model/initializing/lock_recovery/lock_recovery.hpp"
#include "app/core/model/initializing/passphrase_change_recovery/passphrase_change_recovery.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/transition.hpp"

namespace orvella::model::initializing::encrypted {

// Ready with none: this client has no identity on the device. Ready with a context: locked
// without its passphrase, unlocked with it.
using EncryptedContextResult = state_machine::readiness::FallibleReadinessTransition<
    std::optional<initialized::encrypted::EncryptedContext>>;

class InitializingEncryptedContext {
  public:
    using Event = InitializingEncryptedContextEvent;
    using Bytes = std::vector<std::uint8_t>;
    using Passphrase = encryption::passphrase::Passphrase;
    using Continuing =
        state_machine::outcome::continuing::ContinuingOutcome<InitializingEncryptedContext, Event>;
    using Outcome = state_machine::outcome::dual::Outcome<InitializingEncryptedContext,
                                                          EncryptedContextResult, Event>;

    static Continuing start(effects::storage::files::layout::LocalClientScope scope);
    static Outcome update(InitializingEncryptedContext state, Event event);

    // The replay in progress, if any: the view offers its retry while it has failed.
    const lock_recovery::LockRecovery* lock_recovery() const {
        return lock_recovery_ ? &*lock_recovery_ : nullptr;
    }
    const passphrase_change_recovery::PassphraseChangeRecovery* passphrase_change_recovery() const {
        return passphrase_change_recovery_ ? &*passphrase_change_recovery_ : nullptr;
    }

  private:
    explicit InitializingEncryptedContext(effects::storage::files::layout::LocalClientScope scope)
        : scope_(std::move(scope)) {}

    static Outcome failed(std::string message);
    static Outcome ready(std::optional<initialized::encrypted::EncryptedContext> context);
    static Outcome waiting(InitializingEncryptedContext state);
    static Event lift(lock_recovery::LockRecoveryEvent event);
    static Event lift(passphrase_change_recovery::PassphraseChangeRecoveryEvent event);

    static Outcome evaluate(InitializingEncryptedContext state);
    static Outcome apply_passphrase_change_journal(
        InitializingEncryptedContext state,
        const effects::storage::files::PassphraseChangeIntentFile& journal);
    static Outcome cleanup_and_decide(InitializingEncryptedContext state);

    static Outcome begin_identity_validation(InitializingEncryptedContext state, Bytes identity,
                                             Passphrase passphrase, bool probing_empty_passphrase);
    static Outcome begin_lock_recovery(InitializingEncryptedContext state, Bytes identity,
                                       std::optional<Bytes> pending,
                                       const effects::storage::files::LockIntentFile& journal);
    static Outcome begin_passphrase_change_recovery(
        InitializingEncryptedContext state, Bytes identity, std::optional<Bytes> pending,
        Passphrase passphrase, const effects::storage::files::PassphraseChangeIntentFile& journal);

    // The identity check's answers and its step of the evaluation.
    void on_identity_validated(effects::identity::ValidateIdentityResponse response);
    void on_legacy_passphrase_deleted(const effects::secret::SecretDeleteResponse& response);
    static Outcome act_on_identity_validation(InitializingEncryptedContext state);

    void on_secret_fetched(effects::secret::SecretFetchResponse response);
    void on_secret_deleted(const effects::secret::SecretDeleteResponse& response);
    // Hands a replay its event; a finished replay finishes this sub-state with `finish` of its
    // result.
    template <class Recovery, class RecoveryEvent, class Finish>
    static Outcome drive(InitializingEncryptedContext state,
                         std::optional<Recovery> InitializingEncryptedContext::*running,
                         RecoveryEvent event, const char* outside, Finish finish);

    effects::storage::files::layout::LocalClientScope scope_;
    InitializationValue<std::optional<Bytes>> identity_ =
        InitializationValue<std::optional<Bytes>>::pending();
    InitializationValue<std::optional<Bytes>> pending_identity_ =
        InitializationValue<std::optional<Bytes>>::pending();
    InitializationValue<std::optional<Passphrase>> passphrase_ =
        InitializationValue<std::optional<Passphrase>>::pending();
    InitializationValue<effects::storage::files::LockIntentReconciliation> lock_intent_ =
        InitializationValue<effects::storage::files::LockIntentReconciliation>::pending();
    InitializationValue<effects::storage::files::PassphraseChangeIntentReconciliation>
        passphrase_change_intent_ = InitializationValue<
            effects::storage::files::PassphraseChangeIntentReconciliation>::pending();
    std::optional<IdentityValidationState> identity_validation_;
    std::optional<lock_recovery::LockRecovery> lock_recovery_;
    std::optional<passphrase_change_recovery::PassphraseChangeRecovery> passphrase_change_recovery_;
};

}  // namespace orvella::model::initializing::encrypted
