// The shell's signed-in session event samples; its ready workspace's come from their own file.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/shell_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::AuthenticatedEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::wire::Boxed<orvella::app::AuthenticatedEvent>);
