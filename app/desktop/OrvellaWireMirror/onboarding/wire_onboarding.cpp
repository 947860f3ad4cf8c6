// The shell's onboarding event codec, instantiated once.
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::OnboardingEvent);
