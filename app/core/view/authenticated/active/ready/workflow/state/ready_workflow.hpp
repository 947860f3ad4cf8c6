// The ready workspace's open account workflow: at most one at a time.
#pragma once

#include "app/core/view/authenticated/active/ready/workflow/state/admit_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workflow/state/delete_account_workflow.hpp"
#include "app/core/view/authenticated/active/ready/workflow/state/passphrase_workflows.hpp"
#include "app/core/view/authenticated/active/ready/workflow/state/rotate_workflow.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

// Wraps each of the five account workflows in its own struct, so an alternative is told apart by
// its wrapper and its state is reached through `workflow`. No alternative stands for "nothing
// open", so that case cannot be expressed by this type. Assigning another alternative drops the
// previous workflow's state, typed text included.
struct ReadyWorkflow {
    struct Admit {
        admit::AdmitClientsWorkflow workflow;
    };
    struct ChangePassphrase {
        change_passphrase::ChangePassphraseWorkflow workflow;
    };
    struct DeleteAccount {
        delete_account::DeleteAccountWorkflow workflow;
    };
    struct Lock {
        lock::LockWorkflow workflow;
    };
    struct RotateRecoveryKey {
        rotate::RotateRecoveryKeyWorkflow workflow;
    };
    Variant<Admit, ChangePassphrase, DeleteAccount, Lock, RotateRecoveryKey> value;
};

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow
