#include "app/core/domain/work/occurrence_work.hpp"

#include <algorithm>

namespace orvella::domain::work {

namespace {

using documents::work::occurrence::OccurrenceState;
using documents::work::task::TaskDocument;
using documents::work::task::TaskReference;

// Every whole-document walk below compares each record's identifier: as two machine words.
bool is_journal_task_of(const TaskDocument& task, const OccurrenceId& occurrence_id) {
    const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value);
    return journal != nullptr && IdEqual{}(journal->occurrence_id, occurrence_id);
}

template <class Id>
std::optional<Id> smallest(const std::vector<Id>& ids) {
    if (ids.empty()) {
        return std::nullopt;
    }
    return *std::min_element(ids.begin(), ids.end());
}

}  // namespace

std::optional<temporal::time::Instant> occurrence_completed_at(const WorkspaceDocument& document,
                                                               const OccurrenceId& occurrence_id) {
    std::optional<temporal::time::Instant> earliest;
    for (const auto& [task_id, task] : document.tasks) {
        if (task.completed_at && is_journal_task_of(task, occurrence_id) &&
            (!earliest || *task.completed_at < *earliest)) {
            earliest = task.completed_at;
        }
    }
    return earliest;
}

IdSet<OccurrenceId> completed_occurrence_ids(const WorkspaceDocument& document) {
    IdSet<OccurrenceId> ids;
    for (const auto& [task_id, task] : document.tasks) {
        const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value);
        if (journal != nullptr && task.completed_at) {
            ids.insert(journal->occurrence_id);
        }
    }
    return ids;
}

OccurrenceTasks OccurrenceTasks::of(const WorkspaceDocument& document,
                                    const OccurrenceId& occurrence_id) {
    OccurrenceTasks tasks;
    for (const auto& [task_id, task] : document.tasks) {
        if (is_journal_task_of(task, occurrence_id)) {
            tasks.journal.push_back(task_id);
            tasks.completed = tasks.completed || task.completed_at.has_value();
        }
    }
    return tasks;
}

OccurrenceTasks OccurrenceTasks::of(const WorkLinks& links, const OccurrenceId& occurrence_id) {
    const auto journal = links.journal_tasks_of(occurrence_id);
    return {{journal.begin(), journal.end()}, links.is_completed(occurrence_id)};
}

bool occurrence_is_completed(const WorkspaceDocument& document, const OccurrenceId& occurrence_id) {
    return occurrence_completed_at(document, occurrence_id).has_value();
}

std::vector<TaskId> journal_task_ids_for_occurrence(const WorkspaceDocument& document,
                                                    const OccurrenceId& occurrence_id) {
    std::vector<TaskId> ids;
    for (const auto& [task_id, task] : document.tasks) {
        if (is_journal_task_of(task, occurrence_id)) {
            ids.push_back(task_id);
        }
    }
    return ids;
}

std::vector<TaskId> open_journal_task_ids_for_occurrence(const WorkspaceDocument& document,
                                                         const OccurrenceId& occurrence_id) {
    std::vector<TaskId> ids;
    for (const auto& [task_id, task] : document.tasks) {
        if (!task.completed_at && is_journal_task_of(task, occurrence_id)) {
            ids.push_back(task_id);
        }
    }
    return ids;
}

std::vector<EntryId> entry_ids_for_occurrence(const WorkspaceDocument& document,
                                              const OccurrenceId& occurrence_id) {
    std::vector<EntryId> ids;
    for (const auto& [entry_id, entry] : document.entries) {
        if (IdEqual{}(entry.occurrence_id, occurrence_id)) {
            ids.push_back(entry_id);
        }
    }
    return ids;
}

std::optional<TaskId> journal_task_id_for_occurrence(const WorkspaceDocument& document,
                                                     const OccurrenceId& occurrence_id) {
    return smallest(journal_task_ids_for_occurrence(document, occurrence_id));
}

std::optional<TaskId> open_journal_task_id_for_occurrence(const WorkspaceDocument& document,
                                                          const OccurrenceId& occurrence_id) {
    return smallest(open_journal_task_ids_for_occurrence(document, occurrence_id));
}

std::optional<EntryId> entry_id_for_occurrence(const WorkspaceDocument& document,
                                               const OccurrenceId& occurrence_id) {
    return smallest(entry_ids_for_occurrence(document, occurrence_id));
}

void remove_open_work_for_occurrence(WorkspaceDocument& document,
                                     const OccurrenceId& occurrence_id) {
    for (const TaskId& task_id : open_journal_task_ids_for_occurrence(document, occurrence_id)) {
        document.remove_task(task_id);
    }
    for (const EntryId& entry_id : entry_ids_for_occurrence(document, occurrence_id)) {
        document.remove_entry(entry_id);
    }
}

void remove_open_work_for_occurrence(WorkspaceDocument& document, const CurrentLinks& work,
                                     const OccurrenceId& occurrence_id) {
    for (const TaskId& task_id : work.journal_tasks_of(occurrence_id)) {
        if (!document.tasks.at(task_id).completed_at) {
            document.remove_task(task_id);
        }
    }
    for (const EntryId& entry_id : work.entries_of(occurrence_id)) {
        document.remove_entry(entry_id);
    }
}

Result<void, error::Error> complete_journal_tasks_for_occurrence(
    WorkspaceDocument& document, const CurrentLinks& work, const OccurrenceId& occurrence_id,
    temporal::time::Instant completed_at) {
    auto open = work.journal_tasks_of(occurrence_id);
    std::erase_if(open, [&](const TaskId& task_id) {
        return document.tasks.at(task_id).completed_at.has_value();
    });
    if (open.empty()) {
        return Unexpected(error::Error::missing("journal task for occurrence " +
                                                documents::id::to_string(occurrence_id)));
    }
    for (const TaskId& task_id : open) {
        if (!document.update_task(task_id, {.completed_at = completed_at})) {
            return error::refuse(error::Error::TaskNotFound{task_id});
        }
    }
    return {};
}

Result<void, error::Error> reschedule_journal_tasks_for_occurrence(
    WorkspaceDocument& document, const CurrentLinks& work, const OccurrenceId& occurrence_id,
    temporal::date::Date date) {
    for (const TaskId& task_id : work.journal_tasks_of(occurrence_id)) {
        if (document.tasks.at(task_id).completed_at) {
            continue;
        }
        if (!document.update_task(task_id, {.due = date})) {
            return error::refuse(error::Error::TaskNotFound{task_id});
        }
    }
    return {};
}

bool has_open_next_step_excluding_occurrences(const WorkspaceDocument& document,
                                              const WorkLinks& links,
                                              const IndividualId& individual,
                                              std::span<const OccurrenceId> excluded) {
    const auto scheduled = links.schedule_tasks_of(individual);
    if (std::any_of(scheduled.begin(), scheduled.end(), [&](const TaskId& id) {
            return !document.tasks.at(id).completed_at.has_value();
        })) {
        return true;
    }
    const auto targeting = links.occurrences_of_target(individual);
    return std::any_of(targeting.begin(), targeting.end(), [&](const OccurrenceId& id) {
        return document.occurrences.at(id).state == OccurrenceState::Scheduled &&
               !links.is_completed(id) &&
               std::find(excluded.begin(), excluded.end(), id) == excluded.end();
    });
}

bool has_open_next_step_excluding_occurrences(const WorkspaceDocument& document,
                                              const IndividualId& individual,
                                              std::span<const OccurrenceId> excluded) {
    if (!open_schedule_task_ids_for(document, individual).empty()) {
        return true;
    }
    std::vector<OccurrenceId> candidates;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (occurrence.target == individual && occurrence.state == OccurrenceState::Scheduled &&
            std::find(excluded.begin(), excluded.end(), occurrence_id) == excluded.end()) {
            candidates.push_back(occurrence_id);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const auto completed = completed_occurrence_ids(document);
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const OccurrenceId& id) { return !completed.contains(id); });
}

std::vector<TaskId> open_schedule_task_ids_for(const CurrentLinks& work,
                                               const IndividualId& individual) {
    auto ids = work.schedule_tasks_of(individual);
    std::erase_if(ids, [&](const TaskId& task_id) {
        return work.document().tasks.at(task_id).completed_at.has_value();
    });
    return ids;
}

std::vector<TaskId> open_schedule_task_ids_for(const WorkspaceDocument& document,
                                               const IndividualId& individual) {
    return open_schedule_task_ids_for(CurrentLinks(document), individual);
}

}  // namespace orvella::domain::work
