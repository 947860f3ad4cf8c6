// The shell's root event codec, instantiated once; its session events have their own files.
#include "app/desktop/App/event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::Event);
