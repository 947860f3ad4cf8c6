// The open account workflow as the shell's workflow sheet shows it: one case per workflow, each
// holding that workflow's view model behind a pointer, so a file holding this value compiles
// none of the five trees.
#pragma once

#include "app/core/localization/locale.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {
// A declaration is enough, as the function below takes the workflow by reference.
struct ReadyWorkflow;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

namespace orvella::view::authenticated::active::ready::workflow {

namespace admit {
// This and the next four view models are declared without a definition; the boxes below need no
// more at this point. Code that builds or reads a boxed value has to include that workflow's own
// header.
struct AdmitClientsWorkflowViewModel;
}  // namespace admit
namespace change_passphrase {
struct ChangePassphraseWorkflowViewModel;
}  // namespace change_passphrase
namespace delete_account {
struct DeleteAccountWorkflowViewModel;
}  // namespace delete_account
namespace lock {
struct LockWorkflowViewModel;
}  // namespace lock
namespace rotate {
struct RotateRecoveryKeyWorkflowViewModel;
}  // namespace rotate

// Exactly one workflow is held at a time, since the cases are alternatives of one variant. There
// is no case for "no workflow open", so whoever holds this value must express that outside it.
struct ReadyWorkflowViewModel {
    struct Admit {
        wire::Boxed<admit::AdmitClientsWorkflowViewModel> workflow;
        // Defaulted, so equality of a case is whatever the box defines for its content; the same
        // holds for the other four cases.
        friend bool operator==(const Admit&, const Admit&) = default;
    };
    struct ChangePassphrase {
        wire::Boxed<change_passphrase::ChangePassphraseWorkflowViewModel> workflow;
        friend bool operator==(const ChangePassphrase&, const ChangePassphrase&) = default;
    };
    struct DeleteAccount {
        wire::Boxed<delete_account::DeleteAccountWorkflowViewModel> workflow;
        friend bool operator==(const DeleteAccount&, const DeleteAccount&) = default;
    };
    struct Lock {
        wire::Boxed<lock::LockWorkflowViewModel> workflow;
        friend bool operator==(const Lock&, const Lock&) = default;
    };
    struct RotateRecoveryKey {
        wire::Boxed<rotate::RotateRecoveryKeyWorkflowViewModel> workflow;
        friend bool operator==(const RotateRecoveryKey&, const RotateRecoveryKey&) = default;
    };
    // The name list of the wire variant at the end of the header follows this order. Adding,
    // moving or removing a case means changing both, along with the visitor that builds the view.
    Variant<Admit, ChangePassphrase, DeleteAccount, Lock, RotateRecoveryKey> value;
    friend bool operator==(const ReadyWorkflowViewModel&, const ReadyWorkflowViewModel&) = default;
};

// Reads the workflow through a const reference and returns a new value; the workflow itself is not
// changed.
ReadyWorkflowViewModel ready_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::ReadyWorkflow& workflow,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workflow

// The count and the five names mirror the alternatives of `value` one for one, from Admit as
// `admit` to RotateRecoveryKey as `rotateRecoveryKey`.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workflow::ReadyWorkflowViewModel,
                     "ReadyWorkflowViewModel", 5, admit, changePassphrase, deleteAccount, lock,
                     rotateRecoveryKey);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workflow::ReadyWorkflowViewModel);
// One boxed declaration follows for each of the five types held in a box above. They are written
// against types that are still incomplete here.
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::workflow::admit::AdmitClientsWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workflow::
                               change_passphrase::ChangePassphraseWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workflow::delete_account::
                               DeleteAccountWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::view::authenticated::active::ready::workflow::lock::LockWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workflow::rotate::
                               RotateRecoveryKeyWorkflowViewModel);
