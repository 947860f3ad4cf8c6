// The codecs of what the active workspace's events carry: destinations, the opening of a workflow
// and the event for the open workflow, instantiated once.
#include "app/core/workspace_activity/active/update/workflow_open.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::WorkspaceDestination);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent);
