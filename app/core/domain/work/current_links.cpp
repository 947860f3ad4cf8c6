#include "app/core/domain/work/current_links.hpp"

#include <algorithm>
#include <span>

namespace orvella::domain::work {

namespace {

using documents::work::task::TaskDocument;
using documents::work::task::TaskReference;

// The records of `records` that `keep` accepts. With links: those `listed` the edit left alone,
// which still qualify, and those `changed` that qualify now; without, every record is read.
template <class Id, class Records, class Changed, class Keep>
std::vector<Id> current(const Records& records, const std::span<const Id>* listed,
                        const Changed* changed, const Keep& keep) {
    std::vector<Id> ids;
    if (listed == nullptr) {
        for (const auto& [id, record] : records) {
            if (keep(record)) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    for (const Id& id : *listed) {
        if (changed == nullptr || !changed->contains(id)) {
            ids.push_back(id);
        }
    }
    if (changed != nullptr) {
        for (const auto& [id, before] : *changed) {
            if (const auto now = records.find(id); now != records.end() && keep(now->second)) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

bool is_journal_task_of(const TaskDocument& task, const OccurrenceId& occurrence_id) {
    const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value);
    return journal != nullptr && journal->occurrence_id == occurrence_id;
}

}  // namespace

std::vector<ActionId> CurrentLinks::actions_of_target(const IndividualId& individual) const {
    const auto listed =
        links_ != nullptr ? links_->actions_of_target(individual) : std::span<const ActionId>();
    return current(document_->actions, links_ != nullptr ? &listed : nullptr,
                   changes_ != nullptr ? &changes_->actions : nullptr,
                   [&](const auto& action) { return action.target == individual; });
}

std::vector<OccurrenceId> CurrentLinks::occurrences_of_action(const ActionId& action_id) const {
    const auto listed = links_ != nullptr ? links_->occurrences_of_action(action_id)
                                          : std::span<const OccurrenceId>();
    return current(document_->occurrences, links_ != nullptr ? &listed : nullptr,
                   changes_ != nullptr ? &changes_->occurrences : nullptr,
                   [&](const auto& occurrence) { return occurrence.action_id == action_id; });
}

std::vector<TaskId> CurrentLinks::journal_tasks_of(const OccurrenceId& occurrence_id) const {
    const auto listed =
        links_ != nullptr ? links_->journal_tasks_of(occurrence_id) : std::span<const TaskId>();
    return current(document_->tasks, links_ != nullptr ? &listed : nullptr,
                   changes_ != nullptr ? &changes_->tasks : nullptr, [&](const TaskDocument& task) {
                       return is_journal_task_of(task, occurrence_id);
                   });
}

std::vector<EntryId> CurrentLinks::entries_of(const OccurrenceId& occurrence_id) const {
    const auto listed =
        links_ != nullptr ? links_->entries_of(occurrence_id) : std::span<const EntryId>();
    return current(document_->entries, links_ != nullptr ? &listed : nullptr,
                   changes_ != nullptr ? &changes_->entries : nullptr,
                   [&](const auto& entry) { return entry.occurrence_id == occurrence_id; });
}

std::vector<TaskId> CurrentLinks::schedule_tasks_of(const IndividualId& individual) const {
    const auto listed =
        links_ != nullptr ? links_->schedule_tasks_of(individual) : std::span<const TaskId>();
    return current(document_->tasks, links_ != nullptr ? &listed : nullptr,
                   changes_ != nullptr ? &changes_->tasks : nullptr, [&](const TaskDocument& task) {
                       const auto* schedule =
                           orvella::get_if<TaskReference::Schedule>(&task.kind.value);
                       return schedule != nullptr && schedule->individual == individual;
                   });
}

std::vector<EntryId> CurrentLinks::entries_naming_occurrence(
    const OccurrenceId& occurrence_id) const {
    const auto listed = links_ != nullptr ? links_->entries_naming_occurrence(occurrence_id)
                                          : std::span<const EntryId>();
    return current(document_->entries, links_ != nullptr ? &listed : nullptr,
                   changes_ != nullptr ? &changes_->entries : nullptr, [&](const auto& entry) {
                       return NamedWork::of(entry).occurrence == occurrence_id;
                   });
}

bool CurrentLinks::is_completed(const OccurrenceId& occurrence_id) const {
    const auto tasks = journal_tasks_of(occurrence_id);
    return std::any_of(tasks.begin(), tasks.end(), [&](const TaskId& task_id) {
        return document_->tasks.at(task_id).completed_at.has_value();
    });
}

}  // namespace orvella::domain::work
