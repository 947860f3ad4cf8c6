// model::initialized::authenticated::active::ready::ReadyActiveModel: the open workspace of an
// unlocked device. It owns the workspace conductor, routes every event of the open workspace,
// and after each one repairs the domain invariants, flushes the conductor (so a local save and
// the upload follow) and asks for a render when the sync status changed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_context.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/server_context.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/activity/workspace_activity.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

// How the ready model ends; the active model turns it into its own transition.
struct ReadyTransition {
    struct Failed {
        failed::FailureReason reason;
    };
    // A finished lock: the context is the locked one.
    struct Locked {
        encrypted::EncryptedContext encrypted;
    };
    struct AccountDeleted {};
    Variant<Failed, Locked, AccountDeleted> value;
};

class ReadyActiveModel {
  public:
    using Command = runtime::Command<ReadyActiveModelEvent>;
    // The model stays when no transition comes back.
    struct Updated {
        Command command;
        std::optional<ReadyTransition> transition;
    };

    // The workspace activity starts from the conductor's document: onboarding, or the active
    // workspace (with the default tasks screen when the behaviour is automatic).
    ReadyActiveModel(workspace_sync::conductor::WorkspaceConductor conductor,
                     effects::storage::files::layout::LocalClientScope scope,
                     const system::SystemContext& system);

    Updated update_ready(ReadyActiveModelEvent event, const ReadyContext& context);
    // A fresh client snapshot: the ring file and the server's workspace head reach the conductor,
    // then the flush.
    Command reconcile_with(const ReadyContext& context);
    // The conductor's flush with the unlocked identity; nothing while the context is locked.
    Command flush(const ReadyContext& context);

    // True when the conductor waits for fresher ring recipients from the server, or the open
    // account workflow waits for a fresh client snapshot.
    bool is_waiting_for_client_refresh() const;
    // A replacement encrypted context an account workflow left, taken once.
    std::optional<encrypted::EncryptedContext> take_encrypted_context_update() {
        return std::exchange(encrypted_context_update_, std::nullopt);
    }

    const workspace_sync::conductor::WorkspaceConductor& conductor() const { return conductor_; }
    const workspace_activity::activity::WorkspaceActivity& activity() const { return activity_; }
    workspace_sync::conductor::WorkspaceConductor& conductor() { return conductor_; }
    const effects::storage::files::layout::LocalClientScope& local_client_scope() const {
        return local_client_scope_;
    }
    // The open account workflow, if any.
    const workflow::ReadyWorkflow* workflow() const { return workflow_ ? &*workflow_ : nullptr; }

  private:
    // A fresh activity over the conductor's document.
    static workspace_activity::activity::WorkspaceActivity activity_from(
        workspace_sync::conductor::WorkspaceConductor& conductor,
        const system::SystemContext& system, bool automatic);
    // The document left onboarding or returned to it: the activity follows. Otherwise the
    // activity reconciles its screens with the changed document. True when it changed.
    bool reconcile_activity_stage_with_document(const system::SystemContext& system);
    static workflow::WorkflowServerContext server_context(const ReadyContext& context);
    // Starts, dismisses or drives the one account workflow.
    Updated update_workflow_with_lock_context(workflow::ReadyWorkflowEvent event,
                                              const ReadyContext& context);
    Updated route_workflow_event(workflow::ReadyWorkflowEvent event, const ReadyContext& context);
    // Keeps the open workflow in step with a fresh snapshot, or opens the admission of its
    // pending clients.
    Command reconcile_workflow(const api::client::ClientSnapshot::Active& snapshot,
                               const ReadyContext& context);
    // Closes an admission or rotation whose re-key the conductor reports as synced.
    Command finish_rekey_workflows(const ReadyContext& context);
    // Repair, flush and a render when either changed what the views show.
    Command follow_up(const ReadyContext& context,
                      workspace_sync::conductor::WorkspaceConductorSyncStatus before);

    std::optional<workflow::ReadyWorkflow> workflow_;
    workspace_sync::conductor::WorkspaceConductor conductor_;
    workspace_activity::activity::WorkspaceActivity activity_;
    effects::storage::files::layout::LocalClientScope local_client_scope_;
    std::optional<encrypted::EncryptedContext> encrypted_context_update_;
};

// Every client of the account's devices that waits for admission, device by device, in the
// snapshot's order.
std::vector<workflow::admit::PendingClient> pending_clients(
    const api::client::ClientSnapshot::Active& snapshot);

// "conductor=…, activity=…".
std::string to_string(const ReadyActiveModel& model);
// "integration (…)", "reset", "conductor (…)", "activity (…)", "workflow (…)" or "avatar (…)".
std::string to_string(const ReadyActiveModelEvent& event);

}  // namespace orvella::model::initialized::authenticated::active::ready
