// The shell's root event codec, instantiated once.
#include "app/desktop/App/event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::Event);
