// The state behind the tasks screen (and the single-task screen, which is the same state focused
// on one item): its tasks section, the live journal form attached to the selected item's entry,
// the one date picker or form open for that item, and the exit protocol that keeps the user on a
// journal entry until its typed texts are stored. It never writes to the workspace: every answer
// is an ActiveWorkspaceUpdate whose commit requests the commit pipeline carries out.
#pragma once

#include <cstdint>
#include <optional>

#include "app/core/forms/autosave_timing.hpp"
#include "app/core/forms/date/date_picker.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_update.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/live_text/live_text_event.hpp"
#include "app/core/workspace_activity/screens/live_journal_form/live_journal_form.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_change_refusal.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"

namespace orvella::workspace_activity::screens::tasks {

using active::ActiveWorkspaceEvent;
using active::ActiveWorkspaceUpdate;
using live_journal_form::LiveJournalForm;
using live_journal_form::LiveJournalFormTextCommit;
using live_journal_form::LiveJournalFormUpdate;

// The action form of a schedule task as its details show it.
struct ScheduleTaskInput {
    workflows::action::ActionForm form;

    // A valid title, a date that resolves for `today`, and a schedule the form accepts.
    bool can_create(temporal::date::Date today) const;
};

struct TasksCommandInput {
    // Defers the task to the picked date.
    struct TaskDate {
        forms::forms::date::date_picker::DatePicker picker;
        documents::id::TaskId task;
    };
    // Reschedules the occurrence to the picked date.
    struct OccurrenceDate {
        forms::forms::date::date_picker::DatePicker picker;
        documents::id::OccurrenceId occurrence;
    };
    struct EntryNextAction {
        workflows::next_action_form::NextActionForm form;
        documents::id::EntryId entry;
    };
    struct ScheduleTask {
        ScheduleTaskInput input;
        documents::id::TaskId task;
    };
    Variant<TaskDate, OccurrenceDate, EntryNextAction, ScheduleTask> value;
};

struct PendingTasksExitIntent {
    // A filter or selection change, with the day of the context it arrived in.
    struct SectionChange {
        TasksSectionEvent event;
        temporal::date::Date day;
    };
    struct CompleteEntry {
        commands::entry::CompleteEntryCommand command;
    };
    // Leaving the screen; the active workspace holds the destination.
    struct Leave {};
    Variant<SectionChange, CompleteEntry, Leave> value;
};

// An exit accepted but waiting for the revisions that were unsettled when it was asked for.
struct PendingTasksExit {
    std::optional<live_text::LiveTextRevision> observations_revision;
    std::optional<live_text::LiveTextRevision> comments_revision;
    PendingTasksExitIntent intent;
};

// The last refused journal text, shown until it is cleared.
struct EntryTextCommitFailure {
    EntryTextField field = EntryTextField::Observations;
    live_text::LiveTextRevision revision;
    EntryTextCommitFailureKind kind = EntryTextCommitFailureKind::EntryUnavailable;
};

struct TasksScreen {
    std::optional<PendingTasksExit> pending_exit;
    std::optional<LiveJournalForm> journal_form;
    TasksSection section;
    std::optional<EntryTextCommitFailure> text_commit_failure;
    std::optional<TasksCommandInput> command_input;
    // The refused edit of the action whose details are open; gone with the selection.
    std::optional<ActionEditFailure> action_edit_failure;
    // The last change the workspace refused; gone with the selection or the next command.
    std::optional<TasksChangeRefusal> change_refusal;
    std::uint64_t attachments_issued = 0;
    // The first debounce generation of the next form, so a detached form's timers never match.
    live_text::DebounceGeneration next_debounce_generation;

    // A screen over `section` with nothing else open.
    static TasksScreen over(TasksSection section);

    ActiveWorkspaceUpdate update(TasksScreenEvent event, const TasksContext& context,
                                 forms::AutosaveTiming timing, bool select_first);
    // After any change of the workspace; true when the selection changed.
    bool reconcile(const TasksContext& context, bool select_first);

    ActiveWorkspaceUpdate apply_tasks_section_event(TasksSectionEvent event,
                                                    const TasksContext& context, bool select_first);
    ActiveWorkspaceUpdate edit_command_input_date(
        TasksCommandInput input, const forms::forms::date::date_picker::DatePickerEvent& event,
        const domain::workspace::WorkspaceReader& reader, temporal::date::Date today);

    // Attaches, refreshes, replaces or detaches the form to follow the selected item.
    void reconcile_live_journal_form(const TasksContext& context);
    // The flush of texts not yet stored, if any.
    std::optional<LiveJournalFormUpdate> detach_live_journal_form();
    // None: the navigation may go at once; otherwise it waits for the update's exit flags.
    std::optional<ActiveWorkspaceUpdate> begin_external_navigation();

    ActiveWorkspaceUpdate begin_pending_exit(PendingTasksExitIntent intent);
    // `context` is absent when the exit finishes at once, without waiting.
    ActiveWorkspaceUpdate finish_pending_exit(PendingTasksExitIntent intent,
                                              const TasksContext* context, bool select_first);

    static ActiveWorkspaceUpdate apply_live_journal_form_update_for(
        const documents::id::EntryId& entry, std::uint64_t attachment,
        LiveJournalFormUpdate update);
    static EntryTextCommit entry_text_commit(const documents::id::EntryId& entry,
                                             std::uint64_t attachment,
                                             const LiveJournalFormTextCommit& commit);

  private:
    bool has_unsettled_text() const;
    void drop_form();
    ActiveWorkspaceUpdate apply_entry_text_result(const EntryTextCommitResult& result,
                                                  const TasksContext& context, bool select_first);
    ActiveWorkspaceUpdate edit_task_date(const TasksScreenEvent::EditTaskDate& event,
                                         const TasksContext& context);
    ActiveWorkspaceUpdate edit_occurrence_date(const TasksScreenEvent::EditOccurrenceDate& event,
                                               const TasksContext& context);
    ActiveWorkspaceUpdate edit_schedule_task(TasksScreenEvent::EditScheduleTask event,
                                             const TasksContext& context);
    ActiveWorkspaceUpdate edit_journal_text(live_journal_form::AttachedLiveTextEvent event,
                                            EntryTextField field, forms::AutosaveTiming timing);
    ActiveWorkspaceUpdate edit_entry_sentiment(const TasksScreenEvent::EditEntrySentiment& event);
    ActiveWorkspaceUpdate edit_entry_next_action(TasksScreenEvent::EditEntryNextAction event,
                                                 temporal::date::Date today);
    ActiveWorkspaceUpdate complete_stored_entry(const TasksScreenEvent::CompleteStoredEntry& event,
                                                const TasksContext& context);
    ActiveWorkspaceUpdate refuse_completion(commands::entry::EntryCommandRefusal refusal);
    ActiveWorkspaceUpdate skip_occurrence(const TasksScreenEvent::SkipOccurrence& event,
                                          const TasksContext& context);
    ActiveWorkspaceUpdate edit_action_details_date(const TasksScreenEvent::ActionDetails& event,
                                                   temporal::date::Date today,
                                                   forms::AutosaveTiming timing);
};

}  // namespace orvella::workspace_activity::screens::tasks
