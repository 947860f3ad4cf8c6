// The events of the windows for the open workspace. Their cases arrive with the workspace
// activity; until then the event carries nothing.
#pragma once

namespace orvella::workspace_activity::activity {

struct WorkspaceActivityEvent {
    friend bool operator==(const WorkspaceActivityEvent&, const WorkspaceActivityEvent&) = default;
};

}  // namespace orvella::workspace_activity::activity
