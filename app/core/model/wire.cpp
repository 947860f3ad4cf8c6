// The root event's codec and the health probe's, instantiated once. The session events nested in
// the root event have their own files, so no file compiles the whole tree.
#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::Event);
ORVELLA_WIRE_DEFINE(orvella::model::initialized::authenticating::ApiHealthProbe);
