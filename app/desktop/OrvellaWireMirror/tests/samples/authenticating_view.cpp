// The signed-out session's view model's samples: sign-in, registration and recovery.
#include "app/desktop/OrvellaWireMirror/tests/session_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticating::AuthenticatingActivityViewModel);
