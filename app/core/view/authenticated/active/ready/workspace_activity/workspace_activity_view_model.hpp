// The workspace activity's screens and its own workflows. Their fields arrive with the
// workspace's own view models.
#pragma once

#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity {

struct WorkspaceActivityViewModel {
    friend bool operator==(const WorkspaceActivityViewModel&,
                           const WorkspaceActivityViewModel&) = default;
};

struct WorkspaceActivityWorkflowViewModel {
    friend bool operator==(const WorkspaceActivityWorkflowViewModel&,
                           const WorkspaceActivityWorkflowViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                         WorkspaceActivityWorkflowViewModel);
