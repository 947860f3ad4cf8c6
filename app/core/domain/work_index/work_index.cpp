#include "app/core/domain/work_index/work_index.hpp"

#include <algorithm>
#include <optional>
#include <tuple>

namespace orvella::domain::work_index {

namespace {

using documents::work::task::TaskReference;

// Keeps the smaller id for the occurrence.
template <class Id>
void keep_smallest(work::IdMap<OccurrenceId, Id>& by_occurrence, const OccurrenceId& occurrence_id,
                   const Id& id) {
    const auto [slot, inserted] = by_occurrence.try_emplace(occurrence_id, id);
    if (!inserted && id < slot->second) {
        slot->second = id;
    }
}

template <class Map, class Key>
auto find_value(const Map& map, const Key& key) -> std::optional<typename Map::mapped_type> {
    const auto found = map.find(key);
    if (found == map.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

std::size_t IndividualDayHash::operator()(const IndividualDay& key) const noexcept {
    return std::hash<IndividualId>{}(key.individual) * 31 +
           std::hash<temporal::date::Date>{}(key.date);
}

WorkspaceWorkIndex WorkspaceWorkIndex::from_document(
    const documents::workspace::WorkspaceDocument& document) {
    WorkspaceWorkIndex index;
    index.links = work::WorkLinks::of(document);
    for (const auto& [task_id, task] : document.tasks) {
        if (const auto* schedule = std::get_if<TaskReference::Schedule>(&task.kind.value)) {
            index.schedule_tasks_by_individual_and_date[{schedule->individual, task.due}].push_back(
                task_id);
            continue;
        }
        const OccurrenceId& occurrence_id =
            std::get<TaskReference::Journal>(task.kind.value).occurrence_id;
        keep_smallest(index.journal_task_by_occurrence, occurrence_id, task_id);
        if (!task.completed_at) {
            keep_smallest(index.open_journal_task_by_occurrence, occurrence_id, task_id);
            continue;
        }
        const auto [slot, inserted] =
            index.completed_at_by_occurrence.try_emplace(occurrence_id, *task.completed_at);
        if (!inserted && *task.completed_at < slot->second) {
            slot->second = *task.completed_at;
        }
    }
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        index.occurrences_by_action[occurrence.action_id].push_back(occurrence_id);
    }
    for (auto& [action_id, occurrences] : index.occurrences_by_action) {
        std::sort(occurrences.begin(), occurrences.end(),
                  [&](const OccurrenceId& left, const OccurrenceId& right) {
                      const auto& left_date = document.occurrences.at(left).date;
                      const auto& right_date = document.occurrences.at(right).date;
                      return left_date != right_date ? left_date < right_date : left < right;
                  });
    }
    for (const auto& [entry_id, entry] : document.entries) {
        keep_smallest(index.entry_by_occurrence, entry.occurrence_id, entry_id);
        const auto* defer = entry.next_action
                                ? std::get_if<documents::work::entry::NextActionDocument::Defer>(
                                      &entry.next_action->value)
                                : nullptr;
        const auto occurrence = document.occurrences.find(entry.occurrence_id);
        if (defer != nullptr && occurrence != document.occurrences.end() &&
            index.completed_at_by_occurrence.contains(entry.occurrence_id)) {
            index.completed_deferrals[{occurrence->second.target, defer->date}].push_back(entry_id);
        }
    }
    for (auto& [key, tasks] : index.schedule_tasks_by_individual_and_date) {
        std::sort(tasks.begin(), tasks.end());
    }
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        const bool planned =
            occurrence.state == documents::work::occurrence::OccurrenceState::Scheduled &&
            (index.open_journal_task_by_occurrence.contains(occurrence_id) ||
             (index.entry_by_occurrence.contains(occurrence_id) &&
              !index.completed_at_by_occurrence.contains(occurrence_id)));
        if (planned) {
            index.planned_occurrences_by_target[occurrence.target].push_back(occurrence_id);
        }
    }
    for (auto& [target, occurrences] : index.planned_occurrences_by_target) {
        std::sort(occurrences.begin(), occurrences.end(),
                  [&](const OccurrenceId& left, const OccurrenceId& right) {
                      const auto& first = document.occurrences.at(left);
                      const auto& second = document.occurrences.at(right);
                      return std::tie(first.date, first.name, left) <
                             std::tie(second.date, second.name, right);
                  });
    }
    return index;
}

std::span<const TaskId> WorkspaceWorkIndex::schedule_task_ids_for(const IndividualId& individual,
                                                                  temporal::date::Date date) const {
    const auto found = schedule_tasks_by_individual_and_date.find({individual, date});
    if (found == schedule_tasks_by_individual_and_date.end()) {
        return {};
    }
    return found->second;
}

std::span<const OccurrenceId> WorkspaceWorkIndex::occurrences_for_action(
    const ActionId& action_id) const {
    const auto found = occurrences_by_action.find(action_id);
    if (found == occurrences_by_action.end()) {
        return {};
    }
    return found->second;
}

std::optional<EntryId> WorkspaceWorkIndex::entry_id_for_occurrence(
    const OccurrenceId& occurrence_id) const {
    return find_value(entry_by_occurrence, occurrence_id);
}

std::optional<TaskId> WorkspaceWorkIndex::journal_task_id_for_occurrence(
    const OccurrenceId& occurrence_id) const {
    return find_value(journal_task_by_occurrence, occurrence_id);
}

std::optional<TaskId> WorkspaceWorkIndex::open_journal_task_id_for_occurrence(
    const OccurrenceId& occurrence_id) const {
    return find_value(open_journal_task_by_occurrence, occurrence_id);
}

std::optional<temporal::time::Instant> WorkspaceWorkIndex::completed_at(
    const OccurrenceId& occurrence_id) const {
    return find_value(completed_at_by_occurrence, occurrence_id);
}

}  // namespace orvella::domain::work_index
