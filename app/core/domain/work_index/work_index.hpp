// An index over the work of one document, built in one pass: which journal task and entry
// belong to an occurrence, when it was completed, the occurrences of each action in date order,
// the schedule tasks of an individual on a day. Only the projection cache updates one in place,
// for the changes of a completion it follows without a rebuild.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/work/id_keys.hpp"
#include "app/core/domain/work/work_links.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::domain::work_index {

using documents::id::ActionId;
using documents::id::EntryId;
using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::people::individual::IndividualId;

struct IndividualDay {
    IndividualId individual;
    temporal::date::Date date;
    friend bool operator==(const IndividualDay&, const IndividualDay&) = default;
};

struct IndividualDayHash {
    std::size_t operator()(const IndividualDay& key) const noexcept;
};

class WorkspaceWorkIndex {
  public:
    // Independent of the order in which the document's maps are walked.
    static WorkspaceWorkIndex from_document(
        const documents::workspace::WorkspaceDocument& document);

    std::span<const TaskId> schedule_task_ids_for(const IndividualId& individual,
                                                  temporal::date::Date date) const;
    // Sorted by (date, id).
    std::span<const OccurrenceId> occurrences_for_action(const ActionId& action_id) const;
    std::optional<EntryId> entry_id_for_occurrence(const OccurrenceId& occurrence_id) const;
    std::optional<TaskId> journal_task_id_for_occurrence(const OccurrenceId& occurrence_id) const;
    std::optional<TaskId> open_journal_task_id_for_occurrence(
        const OccurrenceId& occurrence_id) const;
    std::optional<temporal::time::Instant> completed_at(const OccurrenceId& occurrence_id) const;

    // Updates for what a completion changes, each leaving the index one built from the new
    // document would be: every journal task of the occurrence, all open before, completed at
    // `completed_at`; a new open schedule task; a new scheduled occurrence, in the document,
    // with its one open journal task and one empty entry.
    void note_completed(const OccurrenceId& occurrence_id, const IndividualId& target,
                        temporal::time::Instant completed_at);
    void note_schedule_task(const IndividualId& individual, const TaskId& task_id,
                            temporal::date::Date due);
    void note_occurrence(const documents::workspace::WorkspaceDocument& document,
                         const OccurrenceId& occurrence_id, const TaskId& journal_task_id,
                         const EntryId& entry_id);

    // Follows the records an edit changed, given as they were before it, to the index built
    // from `document`, the document after the edit: only the keys those records touch are
    // gathered again.
    void follow(const documents::workspace::WorkspaceDocument& document,
                const documents::workspace::WorkspaceEditLog& changes);
    // Whether the changes touch anything the index reads: an entry's text is not.
    bool reads_any(const documents::workspace::WorkspaceDocument& document,
                   const documents::workspace::WorkspaceEditLog& changes) const;

    // The same under every key; lists whose order no reader depends on in any order.
    friend bool operator==(const WorkspaceWorkIndex& left, const WorkspaceWorkIndex& right);

    // Smallest ids where several qualify.
    // Hashed: only ever looked up, never walked in key order.
    work::IdMap<OccurrenceId, TaskId> journal_task_by_occurrence;
    work::IdMap<OccurrenceId, TaskId> open_journal_task_by_occurrence;
    work::IdMap<OccurrenceId, EntryId> entry_by_occurrence;
    work::IdMap<ActionId, std::vector<OccurrenceId>> occurrences_by_action;
    work::FlatMap<IndividualDay, std::vector<TaskId>, IndividualDayHash, std::equal_to<>>
        schedule_tasks_by_individual_and_date;
    // The earliest completion among an occurrence's completed journal tasks.
    work::IdMap<OccurrenceId, temporal::time::Instant> completed_at_by_occurrence;
    // Work already planned for each individual: scheduled occurrences with an open journal task,
    // or with an entry while not completed; sorted by (date, name, id). Entry profiles look
    // later work up here instead of walking every occurrence for every entry.
    work::IndividualMap<std::vector<OccurrenceId>> planned_occurrences_by_target;
    // Entries of completed occurrences whose next action defers to the day, by the occurrence's
    // target: the source of a schedule task due that day, when there is exactly one.
    work::FlatMap<IndividualDay, std::vector<EntryId>, IndividualDayHash, std::equal_to<>>
        completed_deferrals;
    // What the previews of ending and deleting each action ask, answered without a walk per
    // action.
    work::WorkLinks links;
};

}  // namespace orvella::domain::work_index
