// The event of the ready workspace's account workflows.
#pragma once

#include "app/core/model/initialized/authenticated/active/ready/workflow/workflow_events.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

// Starting, dismissing or retrying the one running account workflow, and its own events.
struct ReadyWorkflowEvent {
    // The start events carry no data. Two of the same kind always compare equal, so equality tells
    // only which workflow is to start.
    struct StartLock {
        friend bool operator==(const StartLock&, const StartLock&) = default;
    };
    struct StartChangePassphrase {
        friend bool operator==(const StartChangePassphrase&,
                               const StartChangePassphrase&) = default;
    };
    struct StartDeleteAccount {
        friend bool operator==(const StartDeleteAccount&, const StartDeleteAccount&) = default;
    };
    struct StartRotateRecoveryKey {
        friend bool operator==(const StartRotateRecoveryKey&,
                               const StartRotateRecoveryKey&) = default;
    };
    // Names no workflow, because the slot holds at most one.
    struct Dismiss {
        friend bool operator==(const Dismiss&, const Dismiss&) = default;
    };
    struct Retry {
        friend bool operator==(const Retry&, const Retry&) = default;
    };
    // Wraps an event of the admission itself. apply_admit_workflow_outcome builds it around the
    // events of that workflow's commands.
    struct Admit {
        admit::AdmitClientsWorkflowEvent event;
        friend bool operator==(const Admit&, const Admit&) = default;
    };
    struct ChangePassphrase {
        change_passphrase::ChangePassphraseWorkflowEvent event;
        friend bool operator==(const ChangePassphrase&, const ChangePassphrase&) = default;
    };
    struct DeleteAccount {
        delete_account::DeleteAccountWorkflowEvent event;
        friend bool operator==(const DeleteAccount&, const DeleteAccount&) = default;
    };
    struct Lock {
        lock::LockWorkflowEvent event;
        friend bool operator==(const Lock&, const Lock&) = default;
    };
    // The rotation has its own Retry inside this event, which is a different value from the Retry
    // alternative above.
    struct RotateRecoveryKey {
        rotate::RotateRecoveryKeyWorkflowEvent event;
        friend bool operator==(const RotateRecoveryKey&, const RotateRecoveryKey&) = default;
    };
    Variant<StartLock, StartChangePassphrase, StartDeleteAccount, StartRotateRecoveryKey, Dismiss,
            Retry, Admit, ChangePassphrase, DeleteAccount, Lock, RotateRecoveryKey>
        value;
    // Compares the variant, so different alternatives are unequal and equal ones go on to compare
    // their payloads. Each alternative therefore needs its own operator==.
    friend bool operator==(const ReadyWorkflowEvent&, const ReadyWorkflowEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

// The names follow the order of the variant's alternatives, and 11 is their count: Dismiss is
// fifth there and dismiss is fifth here. A new alternative has to be added at the same place in
// both lists, with the count raised.
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent,
    "ReadyWorkflowEvent", 11, startLock, startChangePassphrase, startDeleteAccount,
    startRotateRecoveryKey, dismiss, retry, admit, changePassphrase, deleteAccount, lock,
    rotateRecoveryKey);
ORVELLA_WIRE_DECLARE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
