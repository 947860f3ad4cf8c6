// The shell's root event codec and the box of its start-up events, instantiated once; its session
// events have their own files.
#include "app/desktop/App/event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::Event);
ORVELLA_WIRE_BOXED_DEFINE(orvella::model::initializing::InitializingEvent);
