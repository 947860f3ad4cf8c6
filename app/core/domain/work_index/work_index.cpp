#include "app/core/domain/work_index/work_index.hpp"

#include <algorithm>
#include <optional>
#include <string>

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

// Sort keys taken out of the document once, so that sorting compares plain values instead of
// looking every compared occurrence up again.
struct DatedOccurrence {
    ActionId action_id;
    temporal::date::Date date;
    OccurrenceId occurrence_id;
};

struct PlannedOccurrence {
    temporal::date::Date date;
    const std::string* name;
    OccurrenceId occurrence_id;
};

void index_tasks(const documents::workspace::WorkspaceDocument& document,
                 WorkspaceWorkIndex& index) {
    index.journal_task_by_occurrence.reserve(document.tasks.size());
    index.open_journal_task_by_occurrence.reserve(document.tasks.size());
    index.completed_at_by_occurrence.reserve(document.tasks.size());
    for (const auto& [task_id, task] : document.tasks) {
        if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value)) {
            index.schedule_tasks_by_individual_and_date[{schedule->individual, task.due}].push_back(
                task_id);
            continue;
        }
        const OccurrenceId& occurrence_id =
            orvella::get<TaskReference::Journal>(task.kind.value).occurrence_id;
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
    for (auto& [key, tasks] : index.schedule_tasks_by_individual_and_date) {
        std::sort(tasks.begin(), tasks.end(), work::IdOrder{});
    }
}

void index_occurrences_by_action(const documents::workspace::WorkspaceDocument& document,
                                 WorkspaceWorkIndex& index) {
    std::vector<DatedOccurrence> dated;
    dated.reserve(document.occurrences.size());
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        dated.push_back({occurrence.action_id, occurrence.date, occurrence_id});
    }
    std::sort(dated.begin(), dated.end(),
              [](const DatedOccurrence& left, const DatedOccurrence& right) {
                  if (!work::IdEqual{}(left.action_id, right.action_id)) {
                      return work::IdOrder{}(left.action_id, right.action_id);
                  }
                  if (left.date != right.date) {
                      return left.date < right.date;
                  }
                  return work::IdOrder{}(left.occurrence_id, right.occurrence_id);
              });
    index.occurrences_by_action.reserve(document.actions.size());
    std::vector<OccurrenceId>* list = nullptr;
    const ActionId* listed_action = nullptr;
    for (const DatedOccurrence& occurrence : dated) {
        if (listed_action == nullptr || !work::IdEqual{}(*listed_action, occurrence.action_id)) {
            listed_action = &occurrence.action_id;
            list = &index.occurrences_by_action[occurrence.action_id];
        }
        list->push_back(occurrence.occurrence_id);
    }
}

void index_entries(const documents::workspace::WorkspaceDocument& document,
                   WorkspaceWorkIndex& index) {
    index.entry_by_occurrence.reserve(document.entries.size());
    for (const auto& [entry_id, entry] : document.entries) {
        keep_smallest(index.entry_by_occurrence, entry.occurrence_id, entry_id);
        const auto* defer =
            entry.next_action ? orvella::get_if<documents::work::entry::NextActionDocument::Defer>(
                                    &entry.next_action->value)
                              : nullptr;
        if (defer == nullptr || !index.completed_at_by_occurrence.contains(entry.occurrence_id)) {
            continue;
        }
        if (const auto occurrence = document.occurrences.find(entry.occurrence_id);
            occurrence != document.occurrences.end()) {
            index.completed_deferrals[{occurrence->second.target, defer->date}].push_back(entry_id);
        }
    }
}

void index_planned_occurrences(const documents::workspace::WorkspaceDocument& document,
                               WorkspaceWorkIndex& index) {
    work::IndividualMap<std::vector<PlannedOccurrence>> planned;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        const bool is_planned =
            occurrence.state == documents::work::occurrence::OccurrenceState::Scheduled &&
            (index.open_journal_task_by_occurrence.contains(occurrence_id) ||
             (index.entry_by_occurrence.contains(occurrence_id) &&
              !index.completed_at_by_occurrence.contains(occurrence_id)));
        if (is_planned) {
            planned[occurrence.target].push_back(
                {occurrence.date, &occurrence.name, occurrence_id});
        }
    }
    for (auto& [target, occurrences] : planned) {
        std::sort(occurrences.begin(), occurrences.end(),
                  [](const PlannedOccurrence& left, const PlannedOccurrence& right) {
                      if (left.date != right.date) {
                          return left.date < right.date;
                      }
                      if (const auto order = left.name->compare(*right.name); order != 0) {
                          return order < 0;
                      }
                      return work::IdOrder{}(left.occurrence_id, right.occurrence_id);
                  });
        auto& ids = index.planned_occurrences_by_target[target];
        ids.reserve(occurrences.size());
        for (const PlannedOccurrence& occurrence : occurrences) {
            ids.push_back(occurrence.occurrence_id);
        }
    }
}

}  // namespace

std::size_t IndividualDayHash::operator()(const IndividualDay& key) const noexcept {
    return work::IndividualHash{}(key.individual) * 31 +
           static_cast<std::size_t>(key.date.sys_days().time_since_epoch().count());
}

WorkspaceWorkIndex WorkspaceWorkIndex::from_document(
    const documents::workspace::WorkspaceDocument& document) {
    WorkspaceWorkIndex index;
    index.links = work::WorkLinks::of(document);
    index_tasks(document, index);
    index_occurrences_by_action(document, index);
    index_entries(document, index);
    index_planned_occurrences(document, index);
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

void WorkspaceWorkIndex::note_completed(const OccurrenceId& occurrence_id,
                                        const IndividualId& target,
                                        temporal::time::Instant completed_at) {
    links.note_completed(occurrence_id);
    open_journal_task_by_occurrence.erase(occurrence_id);
    const auto [slot, inserted] =
        completed_at_by_occurrence.try_emplace(occurrence_id, completed_at);
    if (!inserted && completed_at < slot->second) {
        slot->second = completed_at;
    }
    // Completed, it is no longer planned work.
    if (const auto planned = planned_occurrences_by_target.find(target);
        planned != planned_occurrences_by_target.end()) {
        std::erase_if(planned->second,
                      [&](const OccurrenceId& id) { return work::IdEqual{}(id, occurrence_id); });
    }
}

void WorkspaceWorkIndex::note_schedule_task(const IndividualId& individual, const TaskId& task_id,
                                            temporal::date::Date due) {
    links.note_schedule_task(individual, task_id);
    auto& scheduled = schedule_tasks_by_individual_and_date[{individual, due}];
    scheduled.insert(std::upper_bound(scheduled.begin(), scheduled.end(), task_id, work::IdOrder{}),
                     task_id);
}

void WorkspaceWorkIndex::note_occurrence(const documents::workspace::WorkspaceDocument& document,
                                         const OccurrenceId& occurrence_id,
                                         const TaskId& journal_task_id, const EntryId& entry_id) {
    const auto& added = document.occurrences.at(occurrence_id);
    links.note_occurrence(occurrence_id, added.action_id, added.target, journal_task_id, entry_id);
    journal_task_by_occurrence.try_emplace(occurrence_id, journal_task_id);
    open_journal_task_by_occurrence.try_emplace(occurrence_id, journal_task_id);
    entry_by_occurrence.try_emplace(occurrence_id, entry_id);
    const auto dated_before = [&](const OccurrenceId& listed, const OccurrenceId& id) {
        const auto& at = document.occurrences.at(listed);
        const auto& other = document.occurrences.at(id);
        return at.date != other.date ? at.date < other.date : work::IdOrder{}(listed, id);
    };
    auto& of_action = occurrences_by_action[added.action_id];
    of_action.insert(
        std::lower_bound(of_action.begin(), of_action.end(), occurrence_id, dated_before),
        occurrence_id);
    // Scheduled with an open journal task: planned work, ordered by (date, name, id).
    const auto planned_before = [&](const OccurrenceId& listed, const OccurrenceId& id) {
        const auto& at = document.occurrences.at(listed);
        const auto& other = document.occurrences.at(id);
        if (at.date != other.date) {
            return at.date < other.date;
        }
        if (const auto order = at.name.compare(other.name); order != 0) {
            return order < 0;
        }
        return work::IdOrder{}(listed, id);
    };
    if (added.state == documents::work::occurrence::OccurrenceState::Scheduled) {
        auto& planned = planned_occurrences_by_target[added.target];
        planned.insert(
            std::lower_bound(planned.begin(), planned.end(), occurrence_id, planned_before),
            occurrence_id);
    }
}

}  // namespace orvella::domain::work_index
