// What one step of the active workspace asks for: the command to run, the commits the step
// produced (applied by the commit pipeline right after the step, in a fixed order) and the two
// flags by which the tasks screen ends a navigation that waited for its journal texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/commands/date_and_move.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/screens/tasks/record_interaction_commit.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"
#include "app/core/workspace_activity/workflows/group/group_workflow.hpp"
#include "app/core/workspace_activity/workflows/removal/removal_workflows.hpp"
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

namespace orvella::workspace_activity::active {

// A stored entry to complete once the current time is known, with the typed texts that go in
// first.
struct StoredEntryCompletion {
    commands::entry::CompleteEntryCommand command;
    std::vector<screens::tasks::EntryTextCommit> texts;
};

// A recorded interaction and the form it was saved from, which a refusal at commit reopens with
// what was typed.
struct RecordedInteraction {
    screens::tasks::RecordInteractionCommit commit;
    std::optional<workflows::record_interaction::RecordInteractionWorkflow> form;
};

// The action that completes a schedule task, and the task it completes.
struct ScheduleTaskCommit {
    documents::id::TaskId task;
    workflows::action::ActionCommit commit;
};

struct ActiveWorkspaceUpdate {
    runtime::Command<ActiveWorkspaceEvent> command;

    std::optional<commands::move_contact_group::MoveContactGroupCommand> move_contact;
    std::optional<commands::date::RescheduleOccurrenceCommand> reschedule_occurrence;
    std::optional<commands::date::DeferTaskCommand> defer_task;
    std::optional<commands::date::SkipOccurrenceCommand> skip_occurrence;
    std::vector<screens::tasks::EntrySentimentCommit> entry_sentiments;
    std::vector<screens::tasks::EntryTextCommit> entry_texts;
    std::optional<StoredEntryCompletion> complete_entry;
    std::optional<RecordedInteraction> record_interaction;
    std::optional<ScheduleTaskCommit> schedule_task;
    std::optional<screens::tasks::ActionEditCommit> tasks_action_edit;
    std::optional<screens::tasks::ActionEditCommit> workflow_action_edit;
    std::optional<workflows::contact::ContactCommitAttempt> contact;
    std::optional<workflows::user::UserCommitAttempt> user;
    std::optional<workflows::group::GroupCommitAttempt> group;
    std::optional<workflows::action::ActionCommitAttempt> action;
    std::optional<workflows::edit_completed_entry::EditCompletedEntryAttempt> edit_completed_entry;
    std::optional<workflows::action_delete::ActionDeleteAttempt> action_delete;
    std::optional<workflows::action_end::ActionEndAttempt> action_end;
    std::optional<workflows::contact_delete::ContactDeleteAttempt> contact_delete;
    std::optional<workflows::contact_lifecycle::ContactLifecycleAttempt> contact_lifecycle;

    // The journal texts a navigation waited for are stored: carry the navigation out.
    bool exit_ready = false;
    // A text the navigation waited for was refused: drop the navigation.
    bool exit_abandoned = false;

    // Asks for nothing.
    static ActiveWorkspaceUpdate done();
    // Asks for a render and nothing else.
    static ActiveWorkspaceUpdate render();
    // Logs "<message>, ignoring event" and asks for nothing.
    static ActiveWorkspaceUpdate invalid(std::string message);
    static ActiveWorkspaceUpdate reschedule(commands::date::RescheduleOccurrenceCommand reschedule);
    static ActiveWorkspaceUpdate complete_schedule_task(documents::id::TaskId task,
                                                        workflows::action::ActionCommit commit);

    // Both commands, this one's first; each slot keeps this update's value when it has one;
    // the lists are appended; either flag holds when it holds in either.
    ActiveWorkspaceUpdate and_(ActiveWorkspaceUpdate second) &&;
};

}  // namespace orvella::workspace_activity::active
