// The short names the workspace frame's views use for the core's view models.
#pragma once

#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"

namespace orvella::kit::workspace {

namespace ready_models = view::authenticated::active::ready;
namespace active_models = view::authenticated::active::ready::workspace_activity::active;

using ActiveWorkspaceModel = active_models::ActiveWorkspaceViewModel;
using WorkspaceScreenModel = active_models::ActiveWorkspaceScreenViewModel;
using NavigationEntryModel = active_models::ActiveWorkspaceNavigationEntryViewModel;
using WorkspaceActivityModel = ready_models::workspace_activity::WorkspaceActivityViewModel;
using view::components::command::Command;

}  // namespace orvella::kit::workspace
