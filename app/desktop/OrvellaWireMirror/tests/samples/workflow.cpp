// The account workflows' event samples: the workflow event itself, admitting clients and locking;
// the workflows that change a credential come from their own file.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::active::ready::workflow::
                                admit::AdmitClientsWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::model::initialized::authenticated::active::ready::workflow::lock::LockWorkflowEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<
        orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent>);
