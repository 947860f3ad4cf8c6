// The shell's root event codec, instantiated once; its session events have their own files, and
// the box of its start-up events is the core's.
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::Event);
