// The signed-out session's event samples.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticating::AuthenticatingEvent);
// The box is a type of its own, so its samples are defined beside the plain event's.
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<orvella::model::initialized::authenticating::AuthenticatingEvent>);
