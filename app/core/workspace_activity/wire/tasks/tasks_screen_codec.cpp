// The codec of the tasks screen's event; its cases' payloads are walked by their own codecs.
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::workspace_activity::screens::tasks::TasksScreenEvent);
