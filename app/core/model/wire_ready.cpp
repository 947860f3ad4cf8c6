// The ready workspace's event codec, instantiated once; its account workflows have their own file.
#include "app/core/model/initialized/authenticated/active/ready/ready_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// The boxes nested inside are instantiated with their own codecs.
ORVELLA_WIRE_BOXED_DECLARE(
    orvella::model::initialized::authenticated::active::ready::workflow::ReadyWorkflowEvent);

ORVELLA_WIRE_DEFINE(
    orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent);
ORVELLA_WIRE_BOXED_DEFINE(
    orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent);
