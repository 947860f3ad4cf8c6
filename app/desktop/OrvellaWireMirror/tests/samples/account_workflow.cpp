// The account workflows' view model's samples.
#include "app/desktop/OrvellaWireMirror/tests/account_workflow_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::view::authenticated::active::ready::workflow::ReadyWorkflowViewModel);
