// The codec of the initializing phase's event, instantiated once.
#include "app/core/model/initializing/initializing_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initializing::InitializingEvent);
