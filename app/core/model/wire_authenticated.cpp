// The signed-in session's event codecs, instantiated once; the ready workspace's event has its own
// file.
#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::model::initialized::authenticated::AuthenticatedEvent);
ORVELLA_WIRE_DEFINE(orvella::model::initialized::authenticated::cloud_session::CloudSessionEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::model::initialized::authenticated::AuthenticatedEvent);
