// The start-up phase's event samples, shared by both sides' root events.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initializing::InitializingEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::wire::Boxed<orvella::model::initializing::InitializingEvent>);
