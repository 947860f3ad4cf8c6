// The confirmations' events: ending or deleting an action (with a replacement next step where the
// contact needs one) and deleting a contact.
#pragma once

#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/next_action_form_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::action_end {

using ActionEndWorkflowEvent = ConfirmationEvent<struct ActionEndWorkflowTag>;

}  // namespace orvella::workspace_activity::workflows::action_end

namespace orvella::workspace_activity::workflows::action_delete {

// Has its own type because a replacement next action can be edited before confirming; the other
// two confirmations share the generic event with just confirm and cancel.
struct ActionDeleteWorkflowEvent {
    // Has no effect when the workflow holds no next action form: the workflow is rendered again as
    // it was.
    struct EditNextAction {
        next_action_form::NextActionFormEvent event;
        friend bool operator==(const EditNextAction&, const EditNextAction&) = default;
    };
    // Carries no data, since what is confirmed is the workflow passed to update beside it. It does
    // not complete the workflow while the replacement form is invalid.
    struct Confirm {
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };
    // Ends the workflow whatever state the replacement form is in, and its edits are dropped.
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    // The wire names below follow this order, so both lists change together.
    Variant<EditNextAction, Confirm, Cancel> value;
    friend bool operator==(const ActionDeleteWorkflowEvent&,
                           const ActionDeleteWorkflowEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::action_delete

namespace orvella::workspace_activity::workflows::contact_delete {

using ContactDeleteWorkflowEvent = ConfirmationEvent<struct ContactDeleteWorkflowTag>;

}  // namespace orvella::workspace_activity::workflows::contact_delete

// The tag in the event's alias makes it a different type from the contact deletion's event, so
// each can carry its own wire name although both have the same two cases.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::action_end::ActionEndWorkflowEvent,
                     "ActionEndWorkflowEvent", 2, confirm, cancel);
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::action_delete::ActionDeleteWorkflowEvent,
    "ActionDeleteWorkflowEvent", 3, editNextAction, confirm, cancel);
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent,
    "ContactDeleteWorkflowEvent", 2, confirm, cancel);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::action_end::ActionEndWorkflowEvent);
ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::workflows::action_delete::ActionDeleteWorkflowEvent);
ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::workflows::contact_delete::ContactDeleteWorkflowEvent);
