// The add-action workflow's events: an edit of its form, save or cancel.
#pragma once

#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::action {

using ActionWorkflowEvent = FormWorkflowEvent<ActionFormEvent, struct ActionWorkflowTag>;

}  // namespace orvella::workspace_activity::workflows::action

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::action::ActionWorkflowEvent,
                     "ActionWorkflowEvent", 3, form, save, cancel);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::action::ActionWorkflowEvent);
