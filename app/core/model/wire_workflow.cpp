// The account workflows' event codec, instantiated once.
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// wire_ready.cpp declares this box without defining it, so the ready event's codec relies on the
// definition made here.
ORVELLA_WIRE_DEFINE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);
