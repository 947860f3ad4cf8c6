// The workspace activity's view model's samples, around the onboarding step's and the screens'
// that come from their own files.
#include "app/desktop/OrvellaWireMirror/tests/ready_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::workspace_activity::WorkspaceActivityViewModel);
