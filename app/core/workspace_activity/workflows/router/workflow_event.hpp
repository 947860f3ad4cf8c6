// The event for the one open workflow of the active workspace: one case per workflow type.
#pragma once

#include <string>

#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::workspace_activity::workflows {

struct ActiveWorkspaceWorkflowEvent {
    struct Contact {
        contact::ContactWorkflowEvent event;
    };
    struct User {
        user::UserWorkflowEvent event;
    };
    struct Group {
        group::GroupWorkflowEvent event;
    };
    struct Action {
        action::ActionWorkflowEvent event;
    };
    struct RecordInteraction {
        record_interaction::RecordInteractionWorkflowEvent event;
    };
    struct EditAction {
        action_edit::EditActionWorkflowEvent event;
    };
    struct EditCompletedEntry {
        edit_completed_entry::EditCompletedEntryWorkflowEvent event;
    };
    struct ActionDelete {
        action_delete::ActionDeleteWorkflowEvent event;
    };
    struct ActionEnd {
        action_end::ActionEndWorkflowEvent event;
    };
    struct ContactDelete {
        contact_delete::ContactDeleteWorkflowEvent event;
    };
    struct ContactLifecycle {
        contact_lifecycle::ContactLifecycleWorkflowEvent event;
    };
    Variant<Contact, User, Group, Action, RecordInteraction, EditAction, EditCompletedEntry,
            ActionDelete, ActionEnd, ContactDelete, ContactLifecycle>
        value;
};

// The case's prefix ("contact", "interaction recording", "edit action", …), a space and the
// inner event.
std::string to_string(const ActiveWorkspaceWorkflowEvent& event);

}  // namespace orvella::workspace_activity::workflows
