// The completed-entry correction's events: an edit of its journal form, save or cancel.
#pragma once

#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/journal_entry_form_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::edit_completed_entry {

using EditCompletedEntryWorkflowEvent = FormWorkflowEvent<journal_entry_form::JournalEntryFormEvent,
                                                          struct EditCompletedEntryWorkflowTag>;

// "form …", "save", "cancel".
}  // namespace orvella::workspace_activity::workflows::edit_completed_entry

// The three names match the Form, Save and Cancel alternatives that update handles. The tag struct
// in the alias makes this a type of its own, distinct from another workflow's event built on the
// same form event, so this name applies to the completed-entry correction alone.
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflowEvent,
    "EditCompletedEntryWorkflowEvent", 3, form, save, cancel);
ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflowEvent);
