// The ready workspace's change-passphrase and lock workflows, as far as their views read them:
// the stage with the form's fields, and how a failure can be recovered. The workflows' steps
// arrive with the account workflows themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/forms/text/field.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

// Why a passphrase form was sent back.
enum class PassphraseFormError : std::uint8_t {
    // A required field is empty.
    Required,
    // The new passphrase and its confirmation differ.
    Mismatch,
    // The passphrase does not open the identity.
    WrongPassphrase,
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

namespace orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase {

struct ChangePassphraseForm {
    forms::forms::text::field::Field current{forms::forms::text::field::FieldKind::ExactText};
    forms::forms::text::field::Field replacement{forms::forms::text::field::FieldKind::ExactText};
    forms::forms::text::field::Field confirmation{forms::forms::text::field::FieldKind::ExactText};
    std::optional<PassphraseFormError> error;

    // All three fields hold text; the new passphrase is compared with its confirmation only
    // after submit.
    bool can_submit() const;
};

// Where the change stood when it failed.
enum class ChangePassphraseRecovery : std::uint8_t { PreJournal, JournalUncertain, Committed };
// The step that failed.
enum class ChangePassphraseCheckpoint : std::uint8_t {
    ValidateOld,
    RewrapIdentity,
    WritePending,
    WriteJournal,
    SaveSecret,
    PromotePending,
    ClearJournal,
};

struct ChangePassphraseStage {
    struct Form {
        ChangePassphraseForm form;
    };
    struct Changing {};
    struct Failed {
        // For the log only.
        std::string message;
        ChangePassphraseRecovery recovery = ChangePassphraseRecovery::PreJournal;
        ChangePassphraseCheckpoint checkpoint = ChangePassphraseCheckpoint::ValidateOld;
    };
    Variant<Form, Changing, Failed> value;
};

struct ChangePassphraseWorkflow {
    ChangePassphraseStage stage;
};

}  // namespace
   // orvella::model::initialized::authenticated::active::ready::workflow::change_passphrase

namespace orvella::model::initialized::authenticated::active::ready::workflow::lock {

struct LockPassphraseForm {
    forms::forms::text::field::Field passphrase{forms::forms::text::field::FieldKind::ExactText};
    // Kept only while no passphrase is configured on the device.
    std::optional<forms::forms::text::field::Field> confirmation;
    std::optional<PassphraseFormError> error;

    // The passphrase holds text, and so does the confirmation when there is one; the two are
    // not compared here.
    bool can_submit() const;
};

enum class LockRecovery : std::uint8_t { PreIntent, ReconciliationRequired, Committed };
enum class LockCheckpoint : std::uint8_t {
    ValidateIdentity,
    RewrapIdentity,
    WritePending,
    WriteIntent,
    ReconcileIntent,
    DeleteSecret,
    PromotePending,
    ResetRuntime,
};

struct LockStage {
    struct Form {
        LockPassphraseForm form;
    };
    struct Locking {};
    struct Failed {
        // For the log only.
        std::string message;
        LockRecovery recovery = LockRecovery::PreIntent;
        LockCheckpoint checkpoint = LockCheckpoint::ValidateIdentity;
    };
    Variant<Form, Locking, Failed> value;
};

struct LockWorkflow {
    LockStage stage;
    // Set when the workflow starts.
    bool passphrase_configured = false;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::lock
