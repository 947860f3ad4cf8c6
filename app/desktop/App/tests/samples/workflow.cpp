// The account workflows' event samples.
#include "app/desktop/App/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
