// The active workspace event's samples and its box's; the tasks screen's and the workflows' come
// from their own files.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::workspace_activity::active::ActiveWorkspaceEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<orvella::workspace_activity::active::ActiveWorkspaceEvent>);
