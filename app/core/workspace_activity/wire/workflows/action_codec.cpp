// The codecs of the action form and of the workflows and confirmations about one action.
#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "lib/wire/codec.hpp"

// Both workflow events below carry this form event behind their case 0, so a change to its cases
// also changes the bytes of adding and of editing an action.
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::action::ActionFormEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::action::ActionWorkflowEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::action_edit::EditActionWorkflowEvent);
// Case 0 of this event nests NextActionFormEvent, whose codec is defined with the people
// workflows.
ORVELLA_WIRE_DEFINE(
    orvella::workspace_activity::workflows::action_delete::ActionDeleteWorkflowEvent);
ORVELLA_WIRE_DEFINE(orvella::workspace_activity::workflows::action_end::ActionEndWorkflowEvent);
