// The shell's workspace activity event codecs and the boxes the activity event holds,
// instantiated once.
#include "app/desktop/OrvellaWireMirror/active_workspace_event.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"
#include "app/desktop/OrvellaWireMirror/workspace_activity_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::app::WorkspaceActivityEvent);
ORVELLA_WIRE_DEFINE(orvella::app::ActiveWorkspaceEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::app::OnboardingEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::app::ActiveWorkspaceEvent);
