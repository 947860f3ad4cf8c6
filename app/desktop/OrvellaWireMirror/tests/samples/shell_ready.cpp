// The shell's ready workspace event samples and the windows' avatar edit's; the account
// workflows' come from their own file.
#include "app/desktop/OrvellaWireMirror/tests/core_event_samples.hpp"
#include "app/desktop/OrvellaWireMirror/tests/shell_event_samples.hpp"

ORVELLA_WIRE_SAMPLES_DEFINE(orvella::app::ReadyActiveModelEvent);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::wire::Boxed<orvella::app::ReadyActiveModelEvent>);
ORVELLA_WIRE_SAMPLES_DEFINE(orvella::workspace_activity::avatar::AvatarEvent);
