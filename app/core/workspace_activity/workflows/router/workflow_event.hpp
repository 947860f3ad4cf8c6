// The event for the one open workflow of the active workspace: one case per workflow type.
#pragma once

#include <string>

#include "app/core/workspace_activity/workflows/action/action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_event.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_event.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow_event.hpp"
#include "app/core/workspace_activity/workflows/record_interaction_event.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_events.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows {

// Wraps each child's event in a struct of its own, so the router can choose by case without
// knowing what the child's event holds. The case says which kind of workflow the event is meant
// for, not which one is open; the router compares the two when the event arrives.
struct ActiveWorkspaceWorkflowEvent {
    // Serves both the add-contact and the edit-contact workflow, which is why there are eleven
    // event cases for twelve workflow cases.
    struct Contact {
        contact::ContactWorkflowEvent event;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct User {
        user::UserWorkflowEvent event;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Group {
        group::GroupWorkflowEvent event;
        friend bool operator==(const Group&, const Group&) = default;
    };
    // Meant for the workflow that adds an action; changes to an existing action travel as
    // EditAction.
    struct Action {
        action::ActionWorkflowEvent event;
        friend bool operator==(const Action&, const Action&) = default;
    };
    struct RecordInteraction {
        record_interaction::RecordInteractionWorkflowEvent event;
        friend bool operator==(const RecordInteraction&, const RecordInteraction&) = default;
    };
    struct EditAction {
        action_edit::EditActionWorkflowEvent event;
        friend bool operator==(const EditAction&, const EditAction&) = default;
    };
    struct EditCompletedEntry {
        edit_completed_entry::EditCompletedEntryWorkflowEvent event;
        friend bool operator==(const EditCompletedEntry&, const EditCompletedEntry&) = default;
    };
    struct ActionDelete {
        action_delete::ActionDeleteWorkflowEvent event;
        friend bool operator==(const ActionDelete&, const ActionDelete&) = default;
    };
    struct ActionEnd {
        action_end::ActionEndWorkflowEvent event;
        friend bool operator==(const ActionEnd&, const ActionEnd&) = default;
    };
    struct ContactDelete {
        contact_delete::ContactDeleteWorkflowEvent event;
        friend bool operator==(const ContactDelete&, const ContactDelete&) = default;
    };
    struct ContactLifecycle {
        contact_lifecycle::ContactLifecycleWorkflowEvent event;
        friend bool operator==(const ContactLifecycle&, const ContactLifecycle&) = default;
    };
    // The order matters beyond this type: the router's refusal wording works on the index, from
    // Contact at 0 to ContactLifecycle at 10. It treats 0 to 3 as one group, 4, 5 and 6 singly,
    // and subtracts 7 from the rest to find a name. Moving or inserting a case means changing
    // those numbers too.
    Variant<Contact, User, Group, Action, RecordInteraction, EditAction, EditCompletedEntry,
            ActionDelete, ActionEnd, ContactDelete, ContactLifecycle>
        value;
    // Compares the case first and then the child event inside it, so two cancels of different
    // workflows are not equal.
    friend bool operator==(const ActiveWorkspaceWorkflowEvent&,
                           const ActiveWorkspaceWorkflowEvent&) = default;
};

// The case's prefix ("contact", "interaction recording", "edit action", …), a space and the
// inner event.
std::string to_string(const ActiveWorkspaceWorkflowEvent& event);

}  // namespace orvella::workspace_activity::workflows

// The count and the names follow the variant above, one name for each case in the same order. A
// case added, removed or moved there has to be changed here as well.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent,
                     "ActiveWorkspaceWorkflowEvent", 11, contact, user, group, action,
                     recordInteraction, editAction, editCompletedEntry, actionDelete, actionEnd,
                     contactDelete, contactLifecycle);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::ActiveWorkspaceWorkflowEvent);
