// The shell's tasks screen event codecs, instantiated once.
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::LiveTextContentEvent);
ORVELLA_WIRE_DEFINE(orvella::app::AttachedLiveTextEvent);
ORVELLA_WIRE_DEFINE(orvella::app::TasksScreenEvent);
