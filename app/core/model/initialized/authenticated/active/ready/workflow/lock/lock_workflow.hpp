// Locking the open workspace behind this device's passphrase. With a passphrase configured the
// user types it and it is checked; without one the user chooses one and the identity is re-wrapped
// under it. Either way a journal ("lock-intent.toml") is written before the keychain item is
// deleted and removed last; a journal write that reports a failure is read back rather than
// trusted, and a journal left by a crash is replayed at the next start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/effects/storage/files/journals.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/encryption/passphrase.hpp"
#include "app/core/forms/text/field.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/workflow_events.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::lock {

using LockCommand = runtime::Command<LockWorkflowEvent>;

enum class LockPassphraseFormError : std::uint8_t { Required, Mismatch, WrongPassphrase };

struct LockPassphraseForm {
    forms::forms::text::field::Field passphrase{forms::forms::text::field::FieldKind::ExactText};
    // Present exactly when no passphrase is configured: a new one is typed twice.
    std::optional<forms::forms::text::field::Field> confirmation;
    std::optional<LockPassphraseFormError> error;
    bool configured = false;

    // The passphrase holds text, and so does the confirmation when there is one.
    bool can_submit() const;
};

enum class LockCheckpoint : std::uint8_t {
    ValidateIdentity,
    RewrapIdentity,
    WritePending,
    WriteIntent,
    ReconcileIntent,
    DeleteSecret,
    PromotePending,
    ResetRuntime,
    ClearIntent,
};

// What a failure leaves behind: no journal of this lock yet; a journal read back that did not
// match; or a journal on disk, so the lock must be finished.
enum class LockRecovery : std::uint8_t { PreIntent, ReconciliationRequired, Committed };

// The variant's name, as the logs show it.
std::string_view to_string(LockCheckpoint checkpoint);
std::string_view to_string(LockRecovery recovery);

struct LockOperation {
    // The configured passphrase, typed again; the identity file stays.
    struct Reuse {
        encryption::passphrase::PassphrasePayload passphrase;
    };
    // A chosen passphrase; the identity is re-wrapped under it and replaces the file.
    struct Replace {
        encryption::passphrase::PassphrasePayload new_passphrase;
        std::optional<encryption::encrypted_payload::EncryptedPayload> rewrapped_identity;
        // The journal record, set together with the re-wrapped identity.
        std::optional<effects::storage::files::LockIntentFile> intent;
    };
    Variant<Reuse, Replace> value;
};

struct LockStage {
    struct EnterPassphrase {
        LockPassphraseForm form;
    };
    struct Locking {
        LockOperation operation;
        LockCheckpoint checkpoint = LockCheckpoint::ValidateIdentity;
    };
    struct Failed {
        // Shown to the user; never logged.
        std::string message;
        LockOperation operation;
        LockRecovery recovery = LockRecovery::PreIntent;
        LockCheckpoint checkpoint = LockCheckpoint::ValidateIdentity;
    };
    Variant<EnterPassphrase, Locking, Failed> value;
};

class LockWorkflow {
  public:
    // The locked context (the identity now on disk, no passphrase); none when the user returned
    // without locking.
    using Completion = std::optional<encrypted::EncryptedContext>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<LockWorkflow, LockWorkflowEvent>;
    using Outcome =
        state_machine::outcome::dual::Outcome<LockWorkflow, Completion, LockWorkflowEvent>;

    // `configured`: the unlocked passphrase is not empty.
    static Started start(
        effects::storage::files::layout::LocalClientScope scope,
        encryption::identity_decryption_payload::IdentityDecryptionPayload decryption_payload,
        bool configured);
    static Outcome update(LockWorkflow workflow, LockWorkflowEvent event);

    const encryption::encrypted_payload::EncryptedPayload& identity() const { return identity_; }
    const LockStage& stage() const { return stage_; }
    const effects::storage::files::layout::LocalClientScope& scope() const { return scope_; }

    // Any stage, for the view's tests; the workflow itself starts with `start`.
    LockWorkflow(
        encryption::identity_decryption_payload::IdentityDecryptionPayload decryption_payload,
        encryption::encrypted_payload::EncryptedPayload identity, LockStage stage,
        effects::storage::files::layout::LocalClientScope scope)
        : decryption_payload_(std::move(decryption_payload)),
          identity_(std::move(identity)),
          stage_(std::move(stage)),
          scope_(std::move(scope)) {}

  private:
    friend struct LockSteps;

    encryption::identity_decryption_payload::IdentityDecryptionPayload decryption_payload_;
    encryption::encrypted_payload::EncryptedPayload identity_;
    LockStage stage_;
    effects::storage::files::layout::LocalClientScope scope_;
};

// "update lock passphrase", "lock intent read", ...: what the logs show.
std::string_view to_string(const LockWorkflowEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::lock
