// The active workspace event's codec and its box, instantiated once.
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::workspace_activity::active::ActiveWorkspaceEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::workspace_activity::active::ActiveWorkspaceEvent);
