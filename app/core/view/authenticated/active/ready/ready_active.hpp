// The opened workspace, or the notice that a newer version of the application wrote it: its
// integration answers, sidebar, workspace activity, and at most one open workflow, an account
// workflow before one of the workspace activity.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_view_model.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workflow/ready_workflow_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/authenticated/cloud_session.hpp"
#include "app/core/view/authenticated/workspace_sync.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/timezone.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active::ready {
class ReadyActiveModel;
}  // namespace orvella::model::initialized::authenticated::active::ready

namespace orvella::model::initialized::authenticated::active::ready::workflow {
struct ReadyWorkflow;
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow

namespace orvella::api::client {
struct AccountSnapshot;
struct ClientSnapshot;
}  // namespace orvella::api::client

namespace orvella::view::authenticated::active::ready {

struct ReadyActiveWorkflowViewModel {
    // An account workflow.
    struct Ready {
        workflow::ReadyWorkflowViewModel workflow;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    // A workflow of the workspace activity, offered only while no account workflow is open.
    struct Workspace {
        workspace_activity::WorkspaceActivityWorkflowViewModel workflow;
        // Why the workflow is open again: a save the disk refused took its change back.
        std::optional<std::string> save_refusal;
        friend bool operator==(const Workspace&, const Workspace&) = default;
    };
    Variant<Ready, Workspace> value;
    friend bool operator==(const ReadyActiveWorkflowViewModel&,
                           const ReadyActiveWorkflowViewModel&) = default;
};

struct ReadyWorkspaceViewModel {
    integration::IntegrationViewModel integration;
    sidebar::SidebarViewModel sidebar;
    workspace_activity::WorkspaceActivityViewModel activity;
    std::optional<ReadyActiveWorkflowViewModel> workflow;
    friend bool operator==(const ReadyWorkspaceViewModel&,
                           const ReadyWorkspaceViewModel&) = default;
};

struct ReadyActiveViewModel {
    struct Workspace {
        wire::Boxed<ReadyWorkspaceViewModel> workspace;
        friend bool operator==(const Workspace&, const Workspace&) = default;
    };
    struct UpdateRequired {
        std::string message;
        friend bool operator==(const UpdateRequired&, const UpdateRequired&) = default;
    };
    Variant<Workspace, UpdateRequired> value;
    friend bool operator==(const ReadyActiveViewModel&, const ReadyActiveViewModel&) = default;

    // The stored workspace was written by a newer version of the application.
    static ReadyActiveViewModel update_required(localization::Locale locale);
};

// The one workflow the shell shows: an open account workflow hides the workspace activity's
// until it is gone. `account_workflow` is the ready model's, when one is open.
std::optional<ReadyActiveWorkflowViewModel> ready_active_workflow_view_model(
    const model::initialized::authenticated::active::ready::workflow::ReadyWorkflow*
        account_workflow,
    std::optional<workspace_activity::WorkspaceActivityWorkflowViewModel> workspace_workflow,
    std::optional<std::string> workspace_save_refusal, localization::Locale locale);

// What the session knows at this render beyond the ready model: the server connection, the
// workspace sync (absent while none is reported) and today.
struct ReadyWorkspaceStatus {
    cloud_session::ConnectionStatusViewModel connection =
        cloud_session::ConnectionStatusViewModel::Connecting;
    std::optional<workspace_conductor_sync_status::WorkspaceSyncViewModel> sync;
    temporal::date::Date today;
    // The zone task completions are dated in.
    temporal::timezone::Timezone time_zone = temporal::timezone::Timezone::utc();
};

// The opened workspace from the ready model: its sidebar, its activity and the one workflow shown.
// `snapshot` is this device's, `account` the account it belongs to; `has_passphrase`: the session
// holds a passphrase that is not empty.
// The error of the workspace's calendar projection (a task date the zone cannot place) instead
// of a workspace that would show wrong dates.
Result<ReadyWorkspaceViewModel, temporal::error::Error> ready_workspace_view_model(
    const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
    const ReadyWorkspaceStatus& status, const api::client::ClientSnapshot& snapshot,
    const api::client::AccountSnapshot& account, bool has_passphrase, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::ReadyActiveWorkflowViewModel,
                     "ReadyActiveWorkflowViewModel", 2, ready, workspace);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::ReadyActiveViewModel,
                     "ReadyActiveViewModel", 2, workspace, updateRequired);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::ReadyActiveWorkflowViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::ReadyActiveViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
