// The onboarding event's codec.
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::workspace_activity::onboard::OnboardingEvent);
