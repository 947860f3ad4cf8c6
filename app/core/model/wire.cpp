// The root event's wire codec, instantiated once.
#include "app/core/model/event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::Event);
