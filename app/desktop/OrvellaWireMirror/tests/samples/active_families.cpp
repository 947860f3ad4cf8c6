// The samples of the two families the active workspace event holds: the tasks screen's events and
// the open workflow's.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::workspace_activity::screens::tasks::TasksScreenEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent);
