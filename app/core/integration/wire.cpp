// The integration API's request codecs, instantiated once.
#include "app/core/integration/command_failure.hpp"
#include "app/core/integration/integration_event.hpp"
#include "lib/wire/boxed_impl.hpp"
#include "lib/wire/codec.hpp"

// Emits the codec definitions for the types this API exchanges: confirmation targets, queries,
// events, commands and failures. CommandRequest is the one type defined through the boxed macro,
// so it stays apart from the plain definitions around it.
ORVELLA_WIRE_DEFINE(orvella::integration::snapshots::confirmation::ConfirmationTarget);
ORVELLA_WIRE_DEFINE(orvella::integration::query::tasks::TasksQuery);
ORVELLA_WIRE_DEFINE(orvella::integration::query::QueryRequest);
ORVELLA_WIRE_DEFINE(orvella::integration::query::QueryFailure);
ORVELLA_WIRE_DEFINE(orvella::integration::integration::IntegrationEvent);
ORVELLA_WIRE_BOXED_DEFINE(orvella::commands::request::CommandRequest);
ORVELLA_WIRE_DEFINE(orvella::integration::command::CommandFailure);
