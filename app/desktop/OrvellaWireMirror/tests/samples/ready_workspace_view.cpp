// The opened workspace's view model's samples: its own fields around the subtrees whose samples
// come from their own files.
#include "app/desktop/OrvellaWireMirror/tests/ready_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::ReadyWorkspaceViewModel);
