// Who refers to whom in the work of one document, gathered in one walk over each record map:
// the occurrences of each action and of each individual, the journal tasks and entries of each
// occurrence, the schedule tasks of each individual, which occurrences are completed, and
// the entries whose next action names an action or an occurrence. Questions that would each
// walk a whole map become look-ups. Lists keep the maps' walking order, but for what the `note_`
// updates append; no reader depends on the order of a list.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/work/id_keys.hpp"

namespace orvella::domain::work {

using documents::id::ActionId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::individual::IndividualId;

// The action or occurrence an entry's next action names: the action created for it, or an
// existing upcoming occurrence. A draft or a deferral names neither.
struct NamedWork {
    std::optional<ActionId> action;
    std::optional<OccurrenceId> occurrence;

    static NamedWork of(const documents::work::entry::EntryDocument& entry);

    friend bool operator==(const NamedWork&, const NamedWork&) = default;
};

class WorkLinks {
  public:
    static WorkLinks of(const documents::workspace::WorkspaceDocument& document);

    std::span<const OccurrenceId> occurrences_of_action(const ActionId& action_id) const;
    // Every action planned for the individual.
    std::span<const ActionId> actions_of_target(const IndividualId& individual) const;
    // Every occurrence targeting the individual, whatever its state.
    std::span<const OccurrenceId> occurrences_of_target(const IndividualId& individual) const;
    // Journal tasks, open or completed.
    std::span<const TaskId> journal_tasks_of(const OccurrenceId& occurrence_id) const;
    std::span<const EntryId> entries_of(const OccurrenceId& occurrence_id) const;
    // Open or completed.
    std::span<const TaskId> schedule_tasks_of(const IndividualId& individual) const;
    // Entries whose next action is the action created for them.
    std::span<const EntryId> entries_naming_action(const ActionId& action_id) const;
    // Entries whose next action is this existing upcoming occurrence.
    std::span<const EntryId> entries_naming_occurrence(const OccurrenceId& occurrence_id) const;
    // What the entry's next action named when these links were gathered.
    NamedWork named_by(const EntryId& entry_id) const;
    // At least one of its journal tasks is completed.
    bool is_completed(const OccurrenceId& occurrence_id) const {
        return completed_.contains(occurrence_id);
    }
    const IdSet<OccurrenceId>& completed() const { return completed_; }

    // Updates for what a completion changes, each leaving the links those gathered from the new
    // document would be: the occurrence got a completed journal task; the individual got a
    // schedule task; a new occurrence of the action for the target got its journal task and
    // entry.
    void note_completed(const OccurrenceId& occurrence_id);
    void note_schedule_task(const IndividualId& individual, const TaskId& task_id);
    void note_occurrence(const OccurrenceId& occurrence_id, const ActionId& action_id,
                         const IndividualId& target, const TaskId& journal_task_id,
                         const EntryId& entry_id);
    // Follows the records an edit changed, given as they were before it, to the links gathered
    // from `document`, the document after the edit.
    void follow(const documents::workspace::WorkspaceDocument& document,
                const documents::workspace::WorkspaceEditLog& changes);

    // The same records under every key, in any order.
    friend bool operator==(const WorkLinks& left, const WorkLinks& right);

  private:
    IdMap<ActionId, std::vector<OccurrenceId>> occurrences_by_action_;
    IndividualMap<std::vector<ActionId>> actions_by_target_;
    IndividualMap<std::vector<OccurrenceId>> occurrences_by_target_;
    IdMap<OccurrenceId, std::vector<TaskId>> journal_tasks_by_occurrence_;
    IdMap<OccurrenceId, std::vector<EntryId>> entries_by_occurrence_;
    IndividualMap<std::vector<TaskId>> schedule_tasks_by_individual_;
    IdMap<ActionId, std::vector<EntryId>> entries_by_named_action_;
    IdMap<OccurrenceId, std::vector<EntryId>> entries_by_named_occurrence_;
    IdMap<EntryId, NamedWork> named_by_entry_;
    IdSet<OccurrenceId> completed_;
};

}  // namespace orvella::domain::work
