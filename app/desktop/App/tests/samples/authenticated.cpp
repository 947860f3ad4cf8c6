// The signed-in session's event samples; the ready workspace's come from their own file.
#include "app/desktop/App/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::AuthenticatedEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<orvella::model::initialized::authenticated::AuthenticatedEvent>);
