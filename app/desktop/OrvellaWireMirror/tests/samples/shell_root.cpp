// The shell's root event's samples; its sessions' events come from their own files.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/shell_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::Event);
