// Changing the passphrase that protects this device's identity file. The identity worker checks
// the current passphrase and re-wraps the identity; the change is then committed by checkpoints:
// "identity.pending", the journal, the keychain item, the rename over "identity", and the
// journal's deletion. A failure stops at its checkpoint and a retry repeats exactly that step;
// a journal left by a crash is replayed at the next start-up.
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

namespace orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase {

using ChangeCommand = runtime::Command<ChangePassphraseWorkflowEvent>;

enum class ChangePassphraseFormError : std::uint8_t { Required, Mismatch, WrongPassphrase };

struct ChangePassphraseForm {
    forms::forms::text::field::Field old_passphrase{
        forms::forms::text::field::FieldKind::ExactText};
    forms::forms::text::field::Field new_passphrase{
        forms::forms::text::field::FieldKind::ExactText};
    forms::forms::text::field::Field confirmation{forms::forms::text::field::FieldKind::ExactText};
    std::optional<ChangePassphraseFormError> error;

    // All three fields hold text; submit repeats its own checks.
    bool can_submit() const;
};

enum class ChangePassphraseCheckpoint : std::uint8_t {
    ValidateOld,
    RewrapIdentity,
    WritePending,
    WriteJournal,
    SaveSecret,
    PromotePending,
    ClearJournal,
};

// What a failure at a checkpoint leaves behind: before the journal nothing has changed; an
// uncertain journal write may or may not be on disk; after it the change must be finished.
enum class ChangePassphraseRecovery : std::uint8_t { PreJournal, JournalUncertain, Committed };

// The variant's name, as the logs show it.
std::string_view to_string(ChangePassphraseCheckpoint checkpoint);
std::string_view to_string(ChangePassphraseRecovery recovery);

// Made on a valid submit; a retry repeats its failed step with exactly these values.
struct ChangePassphraseOperation {
    encryption::passphrase::PassphrasePayload old_passphrase;
    encryption::passphrase::PassphrasePayload new_passphrase;
    std::optional<encryption::encrypted_payload::EncryptedPayload> rewrapped_identity;
    // The journal record, set together with the re-wrapped identity.
    std::optional<effects::storage::files::PassphraseChangeIntentFile> intent;
};

struct ChangePassphraseStage {
    struct EnterPassphrases {
        ChangePassphraseForm form;
    };
    struct Changing {
        ChangePassphraseOperation operation;
        ChangePassphraseCheckpoint checkpoint = ChangePassphraseCheckpoint::ValidateOld;
    };
    struct Failed {
        ChangePassphraseOperation operation;
        // Shown to the user; never logged.
        std::string message;
        ChangePassphraseRecovery recovery = ChangePassphraseRecovery::PreJournal;
        ChangePassphraseCheckpoint checkpoint = ChangePassphraseCheckpoint::ValidateOld;
    };
    Variant<EnterPassphrases, Changing, Failed> value;
};

class ChangePassphraseWorkflow {
  public:
    // The unlocked context with the re-wrapped identity and the new passphrase; none when the
    // user cancelled.
    using Completion = std::optional<encrypted::EncryptedContext>;
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<ChangePassphraseWorkflow,
                                                              ChangePassphraseWorkflowEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<ChangePassphraseWorkflow, Completion,
                                                          ChangePassphraseWorkflowEvent>;

    // Nothing when no passphrase is configured (the current one is empty): there is nothing to
    // change then. The current passphrase is not kept.
    static std::optional<Started> start(
        effects::storage::files::layout::LocalClientScope scope,
        const encryption::identity_decryption_payload::IdentityDecryptionPayload& secrets);
    static Outcome update(ChangePassphraseWorkflow workflow, ChangePassphraseWorkflowEvent event);

    const encryption::encrypted_payload::EncryptedPayload& identity() const { return identity_; }
    const ChangePassphraseStage& stage() const { return stage_; }
    const effects::storage::files::layout::LocalClientScope& scope() const { return scope_; }

    // Any stage, for the view's tests; the workflow itself starts with `start`.
    ChangePassphraseWorkflow(encryption::encrypted_payload::EncryptedPayload identity,
                             ChangePassphraseStage stage,
                             effects::storage::files::layout::LocalClientScope scope)
        : identity_(std::move(identity)), stage_(std::move(stage)), scope_(std::move(scope)) {}

  private:
    friend struct ChangeSteps;

    encryption::encrypted_payload::EncryptedPayload identity_;
    ChangePassphraseStage stage_;
    effects::storage::files::layout::LocalClientScope scope_;
};

// "update old passphrase", "identity rewrapped", ...: what the logs show.
std::string_view to_string(const ChangePassphraseWorkflowEvent& event);

}  // namespace
   // orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase
