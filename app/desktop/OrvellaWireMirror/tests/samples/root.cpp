// The core's root event's samples and its launch settings'; its sessions' events come from their
// own files.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::Event);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::Event::Start);
