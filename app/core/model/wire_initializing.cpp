// The codec and the box of the initializing phase's event, instantiated once.
#include "app/core/model/initializing/initializing_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initializing::InitializingEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::model::initializing::InitializingEvent);
