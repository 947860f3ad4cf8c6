// The workspace activity event's samples with the onboarding's it boxes; the active workspace's
// and the families it holds come from their own files.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::workspace_activity::activity::WorkspaceActivityEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::workspace_activity::onboard::OnboardingEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<orvella::workspace_activity::onboard::OnboardingEvent>);
