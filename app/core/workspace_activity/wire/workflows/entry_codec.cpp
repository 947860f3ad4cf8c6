// The codecs of the interaction-recording and completed-entry workflows.
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_event.hpp"
#include "app/core/workspace_activity/workflows/record_interaction_event.hpp"
#include "lib/wire/codec.hpp"

// Case 0 nests the interaction form, whose own case 0 nests ActionFormEvent, so the action form's
// layout shows through here too.
ORVELLA_WIRE_DEFINE(
    orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent);
ORVELLA_WIRE_DEFINE(
    orvella::workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflowEvent);
