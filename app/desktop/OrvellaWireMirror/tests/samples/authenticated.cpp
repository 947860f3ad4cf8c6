// The signed-in session's event samples, with its parts the shell's declarations nest; the ready
// workspace's come from their own file.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::AuthenticatedEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::wire::Boxed<orvella::model::initialized::authenticated::AuthenticatedEvent>);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::model::initialized::authenticated::cloud_session::CloudSessionEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::locked::LockedEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::model::initialized::authenticated::failed::FailedEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(
    orvella::model::initialized::authenticated::activating::ActivatingEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::effects::storage::response::StorageReadResponse);
