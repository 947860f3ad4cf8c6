// The shell's ready workspace event codec, instantiated once.
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::ReadyActiveModelEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::app::ReadyActiveModelEvent);
