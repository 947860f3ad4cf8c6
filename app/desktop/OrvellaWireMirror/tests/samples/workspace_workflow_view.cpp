// The workspace activity's workflows' view models' samples.
#include "app/desktop/OrvellaWireMirror/tests/ready_view_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::view::authenticated::active::ready::workspace_activity::
                                WorkspaceActivityWorkflowViewModel);
