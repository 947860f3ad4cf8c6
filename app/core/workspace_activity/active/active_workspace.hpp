// An opened workspace past onboarding as the windows see it: the stack of screens, the one open
// workflow, a contact being dragged onto a group, a navigation that waits for journal texts to
// be stored, and the completions that wait for the current time. It never writes the document:
// each step gives an update whose commits the activity root applies right after it, and the
// outcome handlers below then close or reopen the workflow that produced them.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/forms/autosave_timing.hpp"
#include "app/core/workspace_activity/active/unstored_changes.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_update.hpp"
#include "app/core/workspace_activity/completion/pending_completions.hpp"
#include "app/core/workspace_activity/screens/navigation/navigation_state.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_change_refusal.hpp"
#include "app/core/workspace_activity/selection.hpp"
#include "app/core/workspace_activity/workflows/router/workspace_activity_workflow.hpp"

namespace orvella::workspace_activity::active {

using task_selection::context::TasksContext;

// A navigation carried out once the tasks screen on top has stored its journal texts.
struct PendingNavigation {
    struct SelectRoot {
        screens::WorkspaceDestination destination;
    };
    struct Navigate {
        screens::WorkspaceDestination destination;
    };
    struct Back {};
    struct BackTo {
        std::uint64_t depth = 0;
    };
    Variant<SelectRoot, Navigate, Back, BackTo> value;
};

struct MoveCandidate {
    documents::people::group::ContactGroup destination;
    documents::id::ContactId contact;
    // No such contact, or it already is in the group.
    bool rejected = false;
};

struct ActiveWorkspace {
    navigation::NavigationState navigation;
    std::optional<workflows::WorkspaceActivityWorkflow> workflow;
    std::optional<PendingNavigation> pending_navigation;
    std::optional<MoveCandidate> move_candidate;
    completion::PendingCompletions pending_completions;
    UnstoredChanges unstored;
    // Why the open workflow is back: a save the disk refused took its change back out of the
    // document. Gone once the workflow closes or another opens.
    std::optional<effects::storage::StorageFailureKind> workflow_save_refusal;
    // Why a change made without a form is not stored: told over whichever screen is in front, not
    // only the one it was made on, until a save stores what was kept.
    std::optional<effects::storage::StorageFailureKind> unsaved_notice;

    // With the default tasks screen when `automatic`, else with no screen.
    static ActiveWorkspace initial(const TasksContext& context, bool automatic);

    // Any event but the completion time, which the root routes to the commits.
    ActiveWorkspaceUpdate update(ActiveWorkspaceEvent event, const TasksContext& context,
                                 forms::AutosaveTiming timing,
                                 selection::DefaultSelectionBehavior behavior);

    // Drops what the document no longer holds; true when anything changed.
    bool reconcile(const TasksContext& context, bool restore_default);
    std::optional<screens::HomeSelection> home_selection() const;

    // A refused commit reopens its workflow with the failure it records.
    void fail_contact_workflow(workflows::contact::ContactWorkflow refused);
    void fail_user_workflow(workflows::user::UserWorkflow refused);
    void fail_group_workflow(workflows::group::GroupWorkflow refused);
    void fail_action_workflow(workflows::action::ActionWorkflow refused);
    // Reopened unless the person opened another workflow while the recording waited.
    void fail_record_interaction_workflow(
        workflows::record_interaction::RecordInteractionWorkflow refused);
    // `refused` false: the entry is unavailable; true: the correction was refused.
    void fail_edit_completed_entry_workflow(
        workflows::edit_completed_entry::EditCompletedEntryWorkflow refused, bool refused_kind);
    void fail_action_delete_workflow(workflows::action_delete::ActionDeleteWorkflow refused);
    void fail_action_end_workflow(workflows::action_end::ActionEndWorkflow refused);
    void fail_contact_delete_workflow(workflows::contact_delete::ContactDeleteWorkflow refused);
    void fail_contact_lifecycle_workflow(
        workflows::contact_lifecycle::ContactLifecycleWorkflow refused);
    // A confirmed deletion, end or (de)activation succeeded.
    void complete_workflow();
    // A save the disk refused took back every change no save had stored: the forms among them
    // reopen one after the other with what was typed and the reason, the journal form on top
    // keeps its taken-back texts and sentiment on screen, and a change made without a form is
    // told as not saved, and why.
    void take_back_unstored(effects::storage::StorageFailureKind reason);
    // The disk refused a picture's files before the document named it: kept to be set again
    // once the disk takes writes, and told as not saved.
    void keep_refused_picture(avatar::AvatarEvent edit,
                              effects::storage::StorageFailureKind reason);
    // With no workflow open and no recording waiting for its time: the next form a refused save
    // took back opens again.
    void reopen_taken_back_form();
    // A save stored what was taken back: it is no longer told as not saved.
    void settle_unsaved_notice();
    // The journal form of the tasks screen on top, if it shows one.
    screens::live_journal_form::LiveJournalForm* shown_journal();
    const screens::live_journal_form::LiveJournalForm* shown_journal() const;

    // A change made without a form is told as not saved, and why.
    void tell_unsaved(effects::storage::StorageFailureKind reason);
    // An action edit's failure goes to the tasks screen that shows the action, if still on top.
    void fail_action_edit(const documents::id::OccurrenceId& occurrence,
                          screens::tasks::ActionEditFailure failure);
    // A refused change made on the tasks screen is shown there, if still on top.
    void fail_tasks_change(screens::tasks::TasksChangeRefusal refusal);
    void complete_schedule_task(const documents::id::TaskId& task, const TasksContext& context,
                                bool automatic);
    // Closes the single-task screen on top when its journal form shows the entry.
    void complete_stored_entry(const documents::id::EntryId& entry);

  private:
    ActiveWorkspaceUpdate navigate(PendingNavigation step, const TasksContext& context,
                                   bool automatic);
    void carry_out(PendingNavigation step, const TasksContext& context, bool automatic);
    ActiveWorkspaceUpdate tasks_event(screens::tasks::TasksScreenEvent event,
                                      const TasksContext& context, forms::AutosaveTiming timing,
                                      bool automatic);
    ActiveWorkspaceUpdate open_workflow(const ActiveWorkspaceWorkflowOpen& request,
                                        const TasksContext& context);
    ActiveWorkspaceUpdate workflow_event(workflows::ActiveWorkspaceWorkflowEvent event,
                                         const TasksContext& context);
};

// "<n> screens", with " and a workflow" when one is open.
std::string to_string(const ActiveWorkspace& workspace);

}  // namespace orvella::workspace_activity::active
