// The signed-out session's event codec, instantiated once.
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initialized::authenticating::AuthenticatingEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::model::initialized::authenticating::AuthenticatingEvent);
