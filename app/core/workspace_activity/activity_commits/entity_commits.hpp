// The commits that turn a finished workflow into one domain operation applied through a store.
// Each gives success, or what the workflow needs to reopen with its failure; publishing the
// matching command request is the caller's business.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "app/core/domain/error/error.hpp"
#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::workspace_activity::entry_commit {

struct EditCompletedEntryRefusal {
    std::unique_ptr<workflows::edit_completed_entry::EditCompletedEntryWorkflow> workflow;
    // False: the entry is unavailable; true: the correction was refused.
    bool refused = false;
};

Result<std::monostate, EditCompletedEntryRefusal> commit_edit_completed_entry(
    workflows::edit_completed_entry::EditCompletedEntryAttempt attempt, WorkspaceStore& store);

}  // namespace orvella::workspace_activity::entry_commit

namespace orvella::workspace_activity::action_commit {

struct ActionCommitFailure {
    // The attempt to reopen and the open action it duplicates.
    struct Duplicate {
        std::unique_ptr<workflows::action::ActionCommitAttempt> attempt;
        documents::id::ActionId existing;
    };
    // The attempt to reopen, and the domain's refusal when it was the domain that refused.
    struct Plain {
        std::unique_ptr<workflows::action::ActionCommitAttempt> attempt;
        std::optional<domain::error::Error> refusal;
    };
    Variant<Duplicate, Plain> value;
};

Result<domain::work::ActionReferences, ActionCommitFailure> commit_action(
    workflows::action::ActionCommitAttempt attempt, WorkspaceStore& store,
    temporal::date::Date today);

Result<std::monostate, std::pair<screens::tasks::ActionEditFailure, documents::id::OccurrenceId>>
apply_action_edit(screens::tasks::ActionEditCommit commit, WorkspaceStore& store,
                  temporal::date::Date today);

}  // namespace orvella::workspace_activity::action_commit

namespace orvella::workspace_activity::contact_commit {

// The contact added or changed, and its picture change still to be stored.
struct ContactCommitted {
    documents::id::ContactId contact;
    std::optional<avatar::AvatarEvent> avatar;
};

// The workflow to reopen, and why the domain refused its save.
struct ContactCommitRefusal {
    std::unique_ptr<workflows::contact::ContactWorkflow> workflow;
    domain::error::Error refusal;
};

Result<ContactCommitted, ContactCommitRefusal> commit_contact(
    workflows::contact::ContactCommitAttempt attempt, WorkspaceStore& store,
    temporal::date::Date today);

}  // namespace orvella::workspace_activity::contact_commit

namespace orvella::workspace_activity::user_commit {

// With no text change no operation is applied; the picture change still comes back.
Result<std::optional<avatar::AvatarEvent>, std::unique_ptr<workflows::user::UserWorkflow>>
commit_user(workflows::user::UserCommitAttempt attempt, WorkspaceStore& store);

}  // namespace orvella::workspace_activity::user_commit

namespace orvella::workspace_activity::contact_deletion_commit {

Result<std::monostate, std::unique_ptr<workflows::contact_delete::ContactDeleteWorkflow>>
commit_contact_deletion(workflows::contact_delete::ContactDeleteAttempt attempt,
                        WorkspaceStore& store);

}  // namespace orvella::workspace_activity::contact_deletion_commit

namespace orvella::workspace_activity::contact_lifecycle_commit {

// An activation whose next step does not resolve comes back unchanged, with nothing applied.
Result<std::monostate, std::unique_ptr<workflows::contact_lifecycle::ContactLifecycleWorkflow>>
commit_contact_lifecycle(workflows::contact_lifecycle::ContactLifecycleAttempt attempt,
                         WorkspaceStore& store, temporal::date::Date today);

}  // namespace orvella::workspace_activity::contact_lifecycle_commit

namespace orvella::workspace_activity::action_end_commit {

Result<std::monostate, std::unique_ptr<workflows::action_end::ActionEndWorkflow>> commit_action_end(
    workflows::action_end::ActionEndAttempt attempt, WorkspaceStore& store);

}  // namespace orvella::workspace_activity::action_end_commit

namespace orvella::workspace_activity::action_deletion_commit {

Result<std::monostate, std::unique_ptr<workflows::action_delete::ActionDeleteWorkflow>>
commit_action_deletion(workflows::action_delete::ActionDeleteAttempt attempt, WorkspaceStore& store,
                       temporal::date::Date today);

}  // namespace orvella::workspace_activity::action_deletion_commit
