// The ready workspace's event samples, with its parts the shell's declarations nest; its account
// workflows' come from their own file.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<
        orvella::model::initialized::authenticated::active::ready::ReadyActiveModelEvent>);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::integration::integration::IntegrationEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::effects::storage::response::StorageWriteResponse);
