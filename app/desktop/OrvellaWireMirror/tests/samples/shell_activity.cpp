// The shell's workspace activity event samples with its onboarding and active workspace events
// and their boxes; the families they share with the core come from the core's sample files.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/shell_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::WorkspaceActivityEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::OnboardingEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::wire::Boxed<orvella::app::OnboardingEvent>);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::ActiveWorkspaceEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::wire::Boxed<orvella::app::ActiveWorkspaceEvent>);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::TasksScreenEvent);
