// The one modal workflow an active workspace may have open, and the router that hands each
// workflow event to the open workflow of its kind. The router never applies a change: a finished
// workflow leaves as a transition, closed or carrying its attempt for the commit pipeline.
#pragma once

#include <optional>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/router/workflow_event.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::workspace_activity::workflows {

struct WorkspaceActivityWorkflow {
    struct AddContact {
        contact::ContactWorkflow workflow;
    };
    struct EditContact {
        contact::ContactWorkflow workflow;
    };
    struct User {
        user::UserWorkflow workflow;
    };
    struct Group {
        group::GroupWorkflow workflow;
    };
    struct Action {
        action::ActionWorkflow workflow;
    };
    struct EditAction {
        action_edit::EditActionWorkflow workflow;
    };
    struct EditCompletedEntry {
        edit_completed_entry::EditCompletedEntryWorkflow workflow;
    };
    struct RecordInteraction {
        record_interaction::RecordInteractionWorkflow workflow;
    };
    struct ActionDelete {
        action_delete::ActionDeleteWorkflow workflow;
    };
    struct ActionEnd {
        action_end::ActionEndWorkflow workflow;
    };
    struct ContactDelete {
        contact_delete::ContactDeleteWorkflow workflow;
    };
    struct ContactLifecycle {
        contact_lifecycle::ContactLifecycleWorkflow workflow;
    };
    Variant<AddContact, EditContact, User, Group, Action, EditAction, EditCompletedEntry,
            RecordInteraction, ActionDelete, ActionEnd, ContactDelete, ContactLifecycle>
        value;

    // None when the context has nobody to preselect.
    static std::optional<WorkspaceActivityWorkflow> add_action(
        recipients::RecipientContext recipients, const domain::workspace::WorkspaceReader& reader);
    static WorkspaceActivityWorkflow add_action_for(action::IndividualTarget target);
    // None when the document holds no such contact.
    static std::optional<WorkspaceActivityWorkflow> edit_contact(
        const documents::id::ContactId& contact, const domain::workspace::WorkspaceReader& reader);
    // Seeded with the stored names and context; the picture starts unchanged.
    static WorkspaceActivityWorkflow edit_user(const domain::workspace::WorkspaceReader& reader);
    static WorkspaceActivityWorkflow record_interaction(
        std::optional<action::IndividualTarget> target, temporal::date::Date today);
};

struct WorkspaceActivityWorkflowTransition {
    struct Contact {
        contact::ContactCommitAttempt attempt;
    };
    struct User {
        user::UserCommitAttempt attempt;
    };
    struct Group {
        group::GroupCommitAttempt attempt;
    };
    struct Action {
        action::ActionCommitAttempt attempt;
    };
    struct RecordInteraction {
        screens::tasks::RecordInteractionCommit attempt;
    };
    struct EditAction {
        screens::tasks::ActionEditCommit attempt;
    };
    struct EditCompletedEntry {
        edit_completed_entry::EditCompletedEntryAttempt attempt;
    };
    struct ActionDelete {
        action_delete::ActionDeleteAttempt attempt;
    };
    struct ActionEnd {
        action_end::ActionEndAttempt attempt;
    };
    struct ContactDelete {
        contact_delete::ContactDeleteAttempt attempt;
    };
    struct ContactLifecycle {
        contact_lifecycle::ContactLifecycleAttempt attempt;
    };
    struct Closed {};
    Variant<Contact, User, Group, Action, RecordInteraction, EditAction, EditCompletedEntry,
            ActionDelete, ActionEnd, ContactDelete, ContactLifecycle, Closed>
        value;
};

using WorkspaceActivityWorkflowOutcome = state_machine::outcome::dual::Outcome<
    WorkspaceActivityWorkflow, WorkspaceActivityWorkflowTransition, ActiveWorkspaceWorkflowEvent>;

// Hands the event to the open workflow of its kind; any other pairing, and an action target
// outside the workflow's recipients, is refused and leaves the workflow as it was.
WorkspaceActivityWorkflowOutcome update(WorkspaceActivityWorkflow workflow,
                                        ActiveWorkspaceWorkflowEvent event,
                                        const domain::workspace::WorkspaceReader& reader,
                                        temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows
