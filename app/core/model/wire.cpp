// The root event's wire codec, and that of the health probe's state, instantiated once.
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::Event);
ORVELLA_WIRE_DEFINE(orvella::model::initialized::authenticating::ApiHealthProbe);
