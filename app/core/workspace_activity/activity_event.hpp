// What the ready event's activity case carries across the bridge until the workspace activity's
// own events have their wire layout; it carries nothing.
#pragma once

namespace orvella::workspace_activity::activity {

struct WorkspaceActivityBridgeEvent {
    friend bool operator==(const WorkspaceActivityBridgeEvent&,
                           const WorkspaceActivityBridgeEvent&) = default;
};

}  // namespace orvella::workspace_activity::activity
