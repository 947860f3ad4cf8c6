/*
 * Answers link questions about a document that may be in the middle of an edit. Each list method
 * hands one shared template the matching WorkLinks list, the record map, the log's member for that
 * map and a predicate. The template joins the untouched ids from the links with the logged ids
 * that qualify now. A predicate must mean the same as the link list it is paired with, or the
 * answer would depend on whether links are present.
 */
#include "app/core/domain/work/current_links.hpp"

#include <algorithm>
#include <span>

namespace orvella::domain::work {

namespace {

using documents::work::task::TaskDocument;
using documents::work::task::TaskReference;

using documents::workspace::WorkspaceEditLog;

// The records of `records` that `keep` accepts. With links: those they list under `key` that the
// edit left alone, which still qualify, and those the edit changed that qualify now; without,
// every record is read.
template <class Id, class Key, class Records, class Changed, class Keep>
std::vector<Id> current(const WorkLinks* links,
                        std::span<const Id> (WorkLinks::*listed)(const Key&) const, const Key& key,
                        const Records& records, const WorkspaceEditLog* changes,
                        Changed WorkspaceEditLog::*changed, const Keep& keep) {
    std::vector<Id> ids;
    // Without links the predicate alone decides, and the ids come in the map's order.
    if (links == nullptr) {
        for (const auto& [id, record] : records) {
            if (keep(record)) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // No log means the links match the document, so their list is used in full.
    const Changed* touched = changes != nullptr ? &(changes->*changed) : nullptr;
    for (const Id& id : (links->*listed)(key)) {
        // A touched id is held back here even if it still qualifies, because the loop over the log
        // decides about it; taking it in both places would list it twice.
        if (touched == nullptr || !touched->contains(id)) {
            ids.push_back(id);
        }
    }
    if (touched != nullptr) {
        // Say the links list A and B, and the log names B, C and D: B was moved elsewhere, C now
        // qualifies and D was removed. A comes from the links and C from the log, while B fails
        // `keep` and D is not found, which gives A and C.
        for (const auto& [id, before] : *touched) {
            if (const auto now = records.find(id); now != records.end() && keep(now->second)) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

// Tasks of another kind, such as schedule tasks, have no journal reference and never match.
bool journals_occurrence(const TaskDocument& task, const OccurrenceId& occurrence_id) {
    const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value);
    return journal != nullptr && journal->occurrence_id == occurrence_id;
}

}  // namespace

std::vector<ActionId> CurrentLinks::actions_of_target(const IndividualId& individual) const {
    return current(links_, &WorkLinks::actions_of_target, individual, document_->actions, changes_,
                   &WorkspaceEditLog::actions,
                   [&](const auto& action) { return action.target == individual; });
}

std::vector<OccurrenceId> CurrentLinks::occurrences_of_action(const ActionId& action_id) const {
    return current(links_, &WorkLinks::occurrences_of_action, action_id, document_->occurrences,
                   changes_, &WorkspaceEditLog::occurrences,
                   [&](const auto& occurrence) { return occurrence.action_id == action_id; });
}

std::vector<OccurrenceId> CurrentLinks::occurrences_of_target(
    const IndividualId& individual) const {
    return current(links_, &WorkLinks::occurrences_of_target, individual, document_->occurrences,
                   changes_, &WorkspaceEditLog::occurrences,
                   [&](const auto& occurrence) { return occurrence.target == individual; });
}

std::vector<TaskId> CurrentLinks::journal_tasks_of(const OccurrenceId& occurrence_id) const {
    return current(links_, &WorkLinks::journal_tasks_of, occurrence_id, document_->tasks, changes_,
                   &WorkspaceEditLog::tasks, [&](const TaskDocument& task) {
                       return journals_occurrence(task, occurrence_id);
                   });
}

std::vector<EntryId> CurrentLinks::entries_of(const OccurrenceId& occurrence_id) const {
    return current(links_, &WorkLinks::entries_of, occurrence_id, document_->entries, changes_,
                   &WorkspaceEditLog::entries,
                   [&](const auto& entry) { return entry.occurrence_id == occurrence_id; });
}

std::vector<TaskId> CurrentLinks::schedule_tasks_of(const IndividualId& individual) const {
    return current(links_, &WorkLinks::schedule_tasks_of, individual, document_->tasks, changes_,
                   &WorkspaceEditLog::tasks, [&](const TaskDocument& task) {
                       const auto* schedule =
                           orvella::get_if<TaskReference::Schedule>(&task.kind.value);
                       return schedule != nullptr && schedule->individual == individual;
                   });
}

std::vector<EntryId> CurrentLinks::entries_naming_action(const ActionId& action_id) const {
    return current(links_, &WorkLinks::entries_naming_action, action_id, document_->entries,
                   changes_, &WorkspaceEditLog::entries,
                   [&](const auto& entry) { return NamedWork::of(entry).action == action_id; });
}

std::vector<EntryId> CurrentLinks::entries_naming_occurrence(
    const OccurrenceId& occurrence_id) const {
    return current(links_, &WorkLinks::entries_naming_occurrence, occurrence_id, document_->entries,
                   changes_, &WorkspaceEditLog::entries, [&](const auto& entry) {
                       return NamedWork::of(entry).occurrence == occurrence_id;
                   });
}

bool CurrentLinks::is_completed(const OccurrenceId& occurrence_id) const {
    // Goes through journal_tasks_of so that a task added or completed during the edit counts. `at`
    // relies on each id being in the document, which holds as long as the log names each task
    // removed since the links were gathered. No journal tasks gives false.
    const auto tasks = journal_tasks_of(occurrence_id);
    return std::any_of(tasks.begin(), tasks.end(), [&](const TaskId& task_id) {
        return document_->tasks.at(task_id).completed_at.has_value();
    });
}

}  // namespace orvella::domain::work
