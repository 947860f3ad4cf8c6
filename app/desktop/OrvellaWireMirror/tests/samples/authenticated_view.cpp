// The signed-in session's view model's samples, around the opened workspace's that come from their
// own files.
#include "app/desktop/OrvellaWireMirror/tests/session_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::AuthenticatedViewModel);
