// The edit-action workflow's events: an edit of its form, save or cancel.
#pragma once

#include "app/core/workspace_activity/workflows/action/action_form_event.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::action_edit {

using EditActionWorkflowEvent =
    FormWorkflowEvent<action::ActionFormEvent, struct EditActionWorkflowTag>;

// "form …", "save", "cancel".
}  // namespace orvella::workspace_activity::workflows::action_edit

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::action_edit::EditActionWorkflowEvent,
                     "EditActionWorkflowEvent", 3, form, save, cancel);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::action_edit::EditActionWorkflowEvent);
