// The ready model's one account workflow slot: which workflow is open, whether it waits for a
// fresh client snapshot, and the folds of the two workflows that wait for a workspace re-key.
// The folds return commands of the workflow event; the ready model lifts them into its own.
#pragma once

#include <optional>
#include <string>

#include "app/core/api/ring/generation.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/admit/admit_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/change_passphrase/change_passphrase_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/delete_account/delete_account_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/lock/lock_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/rotate/rotate_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow {

using ReadyWorkflowCommand = runtime::Command<ReadyWorkflowEvent>;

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

    // True only for an admission whose approval was sent and that has seen no client snapshot
    // since: the session then fetches one.
    bool is_waiting_for_refresh() const;
};

using ReadyWorkflowSlot = std::optional<ReadyWorkflow>;

// Puts a continuing admission back into the slot, or empties it when the admission completed;
// either way with a render.
ReadyWorkflowCommand apply_admit_workflow_outcome(admit::AdmitClientsWorkflow::Outcome outcome,
                                                  ReadyWorkflowSlot& slot);

// Puts a continuing rotation back into the slot, or empties it (with a render) when it ended.
ReadyWorkflowCommand apply_rotate_recovery_key_outcome(
    rotate::RotateRecoveryKeyWorkflow::Outcome outcome, ReadyWorkflowSlot& slot);

// An admission waiting for the re-key completes the wait at the first synced conductor status.
ReadyWorkflowCommand finish_admit_rekey_if_synced(ReadyWorkflowSlot& slot, bool conductor_synced,
                                                  const WorkflowServerContext& context);

// A rotation waiting for the re-key completes once the conductor is synced and its workspace
// ring has reached the rotation's target generation.
ReadyWorkflowCommand finish_rotate_rekey_if_synced(ReadyWorkflowSlot& slot, bool conductor_synced,
                                                   api::ring::RingGeneration workspace_ring,
                                                   const WorkflowServerContext& context);

// "start lock", "start change passphrase", "start delete account", "start recovery-key rotation",
// "dismiss workflow", "retry workflow", or the workflow's label with its event's own text, such
// as "admit (acknowledge completed admission)"; the text log records carry.
std::string to_string(const ReadyWorkflowEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow
