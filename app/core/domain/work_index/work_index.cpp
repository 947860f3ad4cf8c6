/*
 * Derives sorted lists and single picks from a workspace document, on top of `WorkLinks`, and
 * keeps them current as the document changes. `from_document` fills them in passes whose order
 * matters, because later passes read the completion times, open tasks and entries stored by
 * earlier ones. `follow` updates the links first, then collects the keys an edit touched and
 * rebuilds those from the links and the new document. The `note_` methods patch single values and
 * insert into sorted lists in place. Picks take the smallest id or earliest instant, and the
 * sorted lists break ties by id, so a rebuild does not depend on the order in which the links list
 * records.
 */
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
    // `try_emplace` either inserts or hands back the existing slot, so one look-up serves both
    // cases. Ids arriving as 7, 3, 5 leave 3, as does any other order.
    const auto [slot, inserted] = by_occurrence.try_emplace(occurrence_id, id);
    if (!inserted && id < slot->second) {
        slot->second = id;
    }
}

// Hands back a copy of the value, so the answer stays usable after the index is updated.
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
    // Compared first in the full build, to bring the occurrences of one action together.
    // `index_action` gives it the same value in each element and leaves it out of its comparison.
    ActionId action_id;
    temporal::date::Date date;
    OccurrenceId occurrence_id;
};

struct PlannedOccurrence {
    temporal::date::Date date;
    // Points into the occurrence record of the document, which has to stay in place until the
    // sorting is done.
    const std::string* name;
    OccurrenceId occurrence_id;
};

void keep_earliest(work::IdMap<OccurrenceId, temporal::time::Instant>& by_occurrence,
                   const OccurrenceId& occurrence_id, temporal::time::Instant completed_at) {
    // With several completed journal tasks the occurrence counts as completed at the first of
    // their instants: 10:00 followed by 09:00 stores 09:00, and a later 11:00 changes nothing.
    const auto [slot, inserted] = by_occurrence.try_emplace(occurrence_id, completed_at);
    if (!inserted && completed_at < slot->second) {
        slot->second = completed_at;
    }
}

// Earlier first, ties by id.
bool dated_before(const temporal::date::Date& left_date, const OccurrenceId& left,
                  const temporal::date::Date& right_date, const OccurrenceId& right) {
    if (left_date != right_date) {
        return left_date < right_date;
    }
    // The tie-break makes the order total. Two occurrences on one date would otherwise land in
    // whatever order the sort left them, and a followed index could differ from a freshly built
    // one.
    return work::IdOrder{}(left, right);
}

// Orders by date, then name, then id. Names compare by byte value, so "Zoo" comes before "apple".
// `note_occurrence` has its own comparison for inserting into these lists, and the two must agree
// or its binary search looks in the wrong place.
bool planned_before(const PlannedOccurrence& left, const PlannedOccurrence& right) {
    if (left.date != right.date) {
        return left.date < right.date;
    }
    if (const auto order = left.name->compare(*right.name); order != 0) {
        return order < 0;
    }
    return work::IdOrder{}(left.occurrence_id, right.occurrence_id);
}

// Scheduled with an open journal task, or with an entry while not completed.
bool is_planned(const WorkspaceWorkIndex& index, const OccurrenceId& occurrence_id,
                const documents::work::occurrence::OccurrenceDocument& occurrence) {
    // Reads three maps of the index, so those must be current for the occurrence before this is
    // asked. One open and one completed journal task: planned, through the open one. An entry and
    // no journal task: planned. An entry and just a completed task: not planned.
    return occurrence.state == documents::work::occurrence::OccurrenceState::Scheduled &&
           (index.open_journal_task_by_occurrence.contains(occurrence_id) ||
            (index.entry_by_occurrence.contains(occurrence_id) &&
             !index.completed_at_by_occurrence.contains(occurrence_id)));
}

// Sets the target's planned occurrences, none taking the target off the map.
void set_planned(WorkspaceWorkIndex& index, const IndividualId& target,
                 std::vector<PlannedOccurrence> occurrences) {
    // Dropping the key keeps a target without planned work absent, as the full build leaves it,
    // instead of present with an empty list.
    if (occurrences.empty()) {
        index.planned_occurrences_by_target.erase(target);
        return;
    }
    std::sort(occurrences.begin(), occurrences.end(), planned_before);
    auto& ids = index.planned_occurrences_by_target[target];
    ids.clear();
    ids.reserve(occurrences.size());
    for (const PlannedOccurrence& occurrence : occurrences) {
        ids.push_back(occurrence.occurrence_id);
    }
}

// The date an entry's next action defers to, if it defers.
const temporal::date::Date* deferred_to(const documents::work::entry::EntryDocument& entry) {
    // The result points into `entry` and is valid as long as that record is. A missing next action
    // and a next action of another kind both give null.
    const auto* defer = entry.next_action
                            ? orvella::get_if<documents::work::entry::NextActionDocument::Defer>(
                                  &entry.next_action->value)
                            : nullptr;
    return defer == nullptr ? nullptr : &defer->date;
}

void index_tasks(const documents::workspace::WorkspaceDocument& document,
                 WorkspaceWorkIndex& index) {
    // A task adds at most one key to each of these maps, so the task count is an upper bound for
    // all three.
    index.journal_task_by_occurrence.reserve(document.tasks.size());
    index.open_journal_task_by_occurrence.reserve(document.tasks.size());
    index.completed_at_by_occurrence.reserve(document.tasks.size());
    for (const auto& [task_id, task] : document.tasks) {
        if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value)) {
            // Keyed by individual and due date together, so tasks due on different days are kept
            // in separate lists.
            index.schedule_tasks_by_individual_and_date[{schedule->individual, task.due}].push_back(
                task_id);
            continue;
        }
        const OccurrenceId& occurrence_id =
            orvella::get<TaskReference::Journal>(task.kind.value).occurrence_id;
        // Open and completed tasks both compete here, while the two maps below split them. With
        // task 4 completed and task 6 open, the occurrence gets 4 as its journal task, 6 as its
        // open one and the completion time of 4.
        keep_smallest(index.journal_task_by_occurrence, occurrence_id, task_id);
        if (!task.completed_at) {
            keep_smallest(index.open_journal_task_by_occurrence, occurrence_id, task_id);
            continue;
        }
        keep_earliest(index.completed_at_by_occurrence, occurrence_id, *task.completed_at);
    }
    // Sorted once at the end, as the walk adds ids in the map's order. `note_schedule_task` relies
    // on this order for its binary search.
    for (auto& [key, tasks] : index.schedule_tasks_by_individual_and_date) {
        std::sort(tasks.begin(), tasks.end(), work::IdOrder{});
    }
}

void index_occurrences_by_action(const documents::workspace::WorkspaceDocument& document,
                                 WorkspaceWorkIndex& index) {
    // One flat list sorted by action, date and id puts the occurrences of each action next to each
    // other and already in their final order, so no list needs sorting of its own.
    std::vector<DatedOccurrence> dated;
    dated.reserve(document.occurrences.size());
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        dated.push_back({occurrence.action_id, occurrence.date, occurrence_id});
    }
    std::sort(
        dated.begin(), dated.end(), [](const DatedOccurrence& left, const DatedOccurrence& right) {
            if (!work::IdEqual{}(left.action_id, right.action_id)) {
                return work::IdOrder{}(left.action_id, right.action_id);
            }
            return dated_before(left.date, left.occurrence_id, right.date, right.occurrence_id);
        });
    index.occurrences_by_action.reserve(document.actions.size());
    std::vector<OccurrenceId>* list = nullptr;
    const ActionId* listed_action = nullptr;
    for (const DatedOccurrence& occurrence : dated) {
        // A new action starts a new run, and just then is the map consulted: the run A, A, B takes
        // two look-ups for three occurrences. `list` is replaced at the same moment the map may
        // grow, so an older pointer is not used after that. `listed_action` points into `dated`,
        // which no longer changes here.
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
        const auto* date = deferred_to(entry);
        // Needs the completion times, hence `index_tasks` has to run earlier. A deferral on an
        // occurrence that is not completed is left out.
        if (date == nullptr || !index.completed_at_by_occurrence.contains(entry.occurrence_id)) {
            continue;
        }
        // The entry itself holds no target; the key takes it from the occurrence. An entry whose
        // occurrence is not in the document is passed over.
        if (const auto occurrence = document.occurrences.find(entry.occurrence_id);
            occurrence != document.occurrences.end()) {
            index.completed_deferrals[{occurrence->second.target, *date}].push_back(entry_id);
        }
    }
}

void index_planned_occurrences(const documents::workspace::WorkspaceDocument& document,
                               WorkspaceWorkIndex& index) {
    // Grouped in a local map first, so that each target's list is sorted once when complete.
    // `is_planned` reads what `index_tasks` and `index_entries` stored, so this pass comes after
    // both.
    work::IndividualMap<std::vector<PlannedOccurrence>> planned;
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        if (is_planned(index, occurrence_id, occurrence)) {
            planned[occurrence.target].push_back(
                {occurrence.date, &occurrence.name, occurrence_id});
        }
    }
    for (auto& [target, occurrences] : planned) {
        set_planned(index, target, std::move(occurrences));
    }
}

// What the index keeps of one occurrence's journal tasks and entries, gathered again.
void index_occurrence(const documents::workspace::WorkspaceDocument& document,
                      WorkspaceWorkIndex& index, const OccurrenceId& occurrence_id) {
    // The old values go first because `keep_smallest` and `keep_earliest` can only lower what they
    // find. If task 3 was removed and 5 remains, a leftover 3 would win over 5 and name a task
    // that is gone.
    index.journal_task_by_occurrence.erase(occurrence_id);
    index.open_journal_task_by_occurrence.erase(occurrence_id);
    index.completed_at_by_occurrence.erase(occurrence_id);
    index.entry_by_occurrence.erase(occurrence_id);
    // Relies on `index.links` already matching `document`; `at` throws for a listed task that the
    // document lacks. An occurrence that has no tasks or entries left simply keeps none of the
    // four keys.
    for (const TaskId& task_id : index.links.journal_tasks_of(occurrence_id)) {
        const auto& task = document.tasks.at(task_id);
        keep_smallest(index.journal_task_by_occurrence, occurrence_id, task_id);
        if (task.completed_at) {
            keep_earliest(index.completed_at_by_occurrence, occurrence_id, *task.completed_at);
        } else {
            keep_smallest(index.open_journal_task_by_occurrence, occurrence_id, task_id);
        }
    }
    for (const EntryId& entry_id : index.links.entries_of(occurrence_id)) {
        keep_smallest(index.entry_by_occurrence, occurrence_id, entry_id);
    }
}

void index_action(const documents::workspace::WorkspaceDocument& document,
                  WorkspaceWorkIndex& index, const ActionId& action_id) {
    // Rebuilds the action's whole list instead of moving one id, so a changed date, an added and a
    // removed occurrence are handled alike. An action with no occurrences left loses its key.
    const auto listed = index.links.occurrences_of_action(action_id);
    if (listed.empty()) {
        index.occurrences_by_action.erase(action_id);
        return;
    }
    std::vector<DatedOccurrence> dated;
    dated.reserve(listed.size());
    for (const OccurrenceId& occurrence_id : listed) {
        dated.push_back({action_id, document.occurrences.at(occurrence_id).date, occurrence_id});
    }
    std::sort(
        dated.begin(), dated.end(), [](const DatedOccurrence& left, const DatedOccurrence& right) {
            return dated_before(left.date, left.occurrence_id, right.date, right.occurrence_id);
        });
    auto& ids = index.occurrences_by_action[action_id];
    ids.clear();
    for (const DatedOccurrence& occurrence : dated) {
        ids.push_back(occurrence.occurrence_id);
    }
}

void index_schedule_day(const documents::workspace::WorkspaceDocument& document,
                        WorkspaceWorkIndex& index, const IndividualDay& day) {
    std::vector<TaskId> tasks;
    // The links group schedule tasks by individual without their dates, so the individual's tasks
    // are filtered down to the one day. A day left without tasks loses its key.
    for (const TaskId& task_id : index.links.schedule_tasks_of(day.individual)) {
        if (document.tasks.at(task_id).due == day.date) {
            tasks.push_back(task_id);
        }
    }
    if (tasks.empty()) {
        index.schedule_tasks_by_individual_and_date.erase(day);
        return;
    }
    std::sort(tasks.begin(), tasks.end(), work::IdOrder{});
    index.schedule_tasks_by_individual_and_date[day] = std::move(tasks);
}

void index_planned(const documents::workspace::WorkspaceDocument& document,
                   WorkspaceWorkIndex& index, const IndividualId& target) {
    std::vector<PlannedOccurrence> planned;
    // Looks at all the target's occurrences, changed or not, and judges each by the index maps.
    // `index_occurrence` must therefore have run for the changed ones, or a completed occurrence
    // could stay planned.
    for (const OccurrenceId& occurrence_id : index.links.occurrences_of_target(target)) {
        const auto& occurrence = document.occurrences.at(occurrence_id);
        if (is_planned(index, occurrence_id, occurrence)) {
            planned.push_back({occurrence.date, &occurrence.name, occurrence_id});
        }
    }
    set_planned(index, target, std::move(planned));
}

template <class Id>
void sort_unique(std::vector<Id>& ids) {
    // `std::unique` drops equal neighbours only, so the sort has to come first.
    std::sort(ids.begin(), ids.end(), work::IdOrder{});
    ids.erase(std::unique(ids.begin(), ids.end(), work::IdEqual{}), ids.end());
}

// The record as it was before the edit: its image in the log, else the unchanged document's.
template <class Before, class Records, class Id>
const typename Records::mapped_type* as_before(const Before& before, const Records& records,
                                               const Id& id) {
    // A logged id with an image gives that image, and a logged id without one gives null because
    // the edit added the record. An id missing from the log was not changed, so the new document
    // still shows its earlier state.
    if (const auto logged = before.find(id); logged != before.end()) {
        return logged->second ? &*logged->second : nullptr;
    }
    const auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace

// Mixes both parts of the key, so an individual's days spread over different hashes: an individual
// hash of 10 on day 3 after the epoch gives 10 * 31 + 3 = 313. Overflow and days before the epoch
// wrap around in the unsigned type, which is harmless for a hash.
std::size_t IndividualDayHash::operator()(const IndividualDay& key) const noexcept {
    return work::IndividualHash{}(key.individual) * 31 +
           static_cast<std::size_t>(key.date.sys_days().time_since_epoch().count());
}

// Tasks come before entries, which look up completion times, and planned occurrences come last
// because they depend on both. The links are gathered for later `follow` calls; these four passes
// read the document directly.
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

// Expects the index to describe the document before the edit. It collects the touched keys from
// the earlier and the present state of each changed record, then rebuilds occurrences, actions and
// days, then the targets' planned work, and last the deferrals.
void WorkspaceWorkIndex::follow(const documents::workspace::WorkspaceDocument& document,
                                const documents::workspace::WorkspaceEditLog& changes) {
    // Comes first because the helpers below read their lists from the links and fetch each listed
    // record with `at`, which throws for one that the edit removed.
    links.follow(document, changes);
    // The occurrences whose record, journal tasks or entries changed, the actions whose
    // occurrences changed, and the individuals' days whose schedule tasks changed.
    std::vector<OccurrenceId> occurrences;
    std::vector<ActionId> actions;
    std::vector<IndividualDay> days;
    for (const auto& [occurrence_id, before] : changes.occurrences) {
        occurrences.push_back(occurrence_id);
        // Both the earlier and the present action are noted. An occurrence moved from action A to
        // B has to vanish from A's list and appear in B's; if just its date changed, the one
        // action is noted twice and its list sorted anew.
        if (before) {
            actions.push_back(before->action_id);
        }
        if (const auto now = document.occurrences.find(occurrence_id);
            now != document.occurrences.end()) {
            actions.push_back(now->second.action_id);
        }
    }
    // Called with the task before and after the edit. A schedule task moved from day 3 to day 5
    // notes both days: the first rebuild drops it, the second picks it up.
    const auto note_task = [&](const documents::work::task::TaskDocument& task) {
        if (const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value)) {
            occurrences.push_back(journal->occurrence_id);
        } else {
            days.push_back(
                {orvella::get<TaskReference::Schedule>(task.kind.value).individual, task.due});
        }
    };
    for (const auto& [task_id, before] : changes.tasks) {
        if (before) {
            note_task(*before);
        }
        if (const auto now = document.tasks.find(task_id); now != document.tasks.end()) {
            note_task(now->second);
        }
    }
    // An entry moved to another occurrence changes the smallest entry of both, so both are noted.
    for (const auto& [entry_id, before] : changes.entries) {
        if (before) {
            occurrences.push_back(before->occurrence_id);
        }
        if (const auto now = document.entries.find(entry_id); now != document.entries.end()) {
            occurrences.push_back(now->second.occurrence_id);
        }
    }
    sort_unique(occurrences);
    sort_unique(actions);
    for (const OccurrenceId& occurrence_id : occurrences) {
        index_occurrence(document, *this, occurrence_id);
    }
    for (const ActionId& action_id : actions) {
        index_action(document, *this, action_id);
    }
    // The same day may be listed more than once; rebuilding it again gives the same list, so
    // `days` is not made unique.
    for (const IndividualDay& day : days) {
        index_schedule_day(document, *this, day);
    }
    // The targets of those occurrences, before and after, plan them or no longer do; the
    // entries of those occurrences may defer a completed one.
    std::vector<IndividualId> targets;
    std::vector<EntryId> entries;
    // Changed entries are taken from the log because a removed one is no longer in the links. The
    // entries of touched occurrences join them below, since completing an occurrence or changing
    // its target affects a deferral even when the entry itself stayed the same.
    for (const auto& [entry_id, before] : changes.entries) {
        entries.push_back(entry_id);
    }
    for (const OccurrenceId& occurrence_id : occurrences) {
        const auto add_target = [&](const IndividualId& target) {
            if (std::find(targets.begin(), targets.end(), target) == targets.end()) {
                targets.push_back(target);
            }
        };
        // The earlier target is needed as well: when an occurrence moves from one individual to
        // another, the first one's planned list has to be rebuilt to lose it.
        if (const auto* before =
                as_before(changes.occurrences, document.occurrences, occurrence_id)) {
            add_target(before->target);
        }
        if (const auto now = document.occurrences.find(occurrence_id);
            now != document.occurrences.end()) {
            add_target(now->second.target);
        }
        const auto listed = links.entries_of(occurrence_id);
        entries.insert(entries.end(), listed.begin(), listed.end());
    }
    for (const IndividualId& target : targets) {
        index_planned(document, *this, target);
    }
    // An entry can come both from the log and from the links. Without this, an entry that has just
    // gained a deferral would be appended twice below.
    sort_unique(entries);
    for (const EntryId& entry_id : entries) {
        // The deferral was filed under the earlier date and the earlier target, so the key to
        // remove it from is put together from the images of both the entry and its occurrence.
        // Whether the occurrence was completed is not asked, so this also runs for deferrals that
        // had not been filed.
        const auto* before = as_before(changes.entries, document.entries, entry_id);
        if (before != nullptr && deferred_to(*before) != nullptr) {
            if (const auto* occurrence =
                    as_before(changes.occurrences, document.occurrences, before->occurrence_id)) {
                work::unlist(completed_deferrals,
                             IndividualDay{occurrence->target, *deferred_to(*before)}, entry_id);
            }
        }
        // Filed again under the present key if it still qualifies. The completion times were
        // refreshed above, so the deferral of a reopened occurrence is taken out and stops here,
        // while that of a newly completed one goes on to be added.
        const auto now = document.entries.find(entry_id);
        if (now == document.entries.end() || deferred_to(now->second) == nullptr ||
            !completed_at_by_occurrence.contains(now->second.occurrence_id)) {
            continue;
        }
        if (const auto occurrence = document.occurrences.find(now->second.occurrence_id);
            occurrence != document.occurrences.end()) {
            completed_deferrals[{occurrence->second.target, *deferred_to(now->second)}].push_back(
                entry_id);
        }
    }
}

bool WorkspaceWorkIndex::reads_any(const documents::workspace::WorkspaceDocument& document,
                                   const documents::workspace::WorkspaceEditLog& changes) const {
    // Changes to these records count without a look at which field changed, so the answer may be
    // true for an edit that leaves the index equal.
    if (!changes.actions.empty() || !changes.occurrences.empty() || !changes.tasks.empty()) {
        return true;
    }
    return std::any_of(changes.entries.begin(), changes.entries.end(), [&](const auto& change) {
        const auto& [entry_id, before] = change;
        const auto now = document.entries.find(entry_id);
        // One side is missing. An added entry has no image but is in the document, a removed one
        // has the reverse, and both count. An entry with neither was added and removed within the
        // edit and does not count.
        if (!before || now == document.entries.end()) {
            return before.has_value() || now != document.entries.end();
        }
        // The occurrence and the next action are the two fields of an entry that the index and its
        // links read; an edit of other fields does not concern them.
        return !(before->occurrence_id == now->second.occurrence_id) ||
               before->next_action != now->second.next_action;
    });
}

// `completed_deferrals` is compared apart from list order, since `follow` appends to it and the
// order depends on earlier edits. The other lists are kept sorted, so their order is part of what
// must match.
bool operator==(const WorkspaceWorkIndex& left, const WorkspaceWorkIndex& right) {
    return work::same_entries<false>(left.journal_task_by_occurrence,
                                     right.journal_task_by_occurrence) &&
           work::same_entries<false>(left.open_journal_task_by_occurrence,
                                     right.open_journal_task_by_occurrence) &&
           work::same_entries<false>(left.entry_by_occurrence, right.entry_by_occurrence) &&
           work::same_entries<false>(left.occurrences_by_action, right.occurrences_by_action) &&
           work::same_entries<false>(left.schedule_tasks_by_individual_and_date,
                                     right.schedule_tasks_by_individual_and_date) &&
           work::same_entries<false>(left.completed_at_by_occurrence,
                                     right.completed_at_by_occurrence) &&
           work::same_entries<false>(left.planned_occurrences_by_target,
                                     right.planned_occurrences_by_target) &&
           work::same_entries<true>(left.completed_deferrals, right.completed_deferrals) &&
           left.links == right.links;
}

// The span views the stored list, in id order, and lasts until the index is next updated. A day
// without tasks gives an empty span.
std::span<const TaskId> WorkspaceWorkIndex::schedule_task_ids_for(const IndividualId& individual,
                                                                  temporal::date::Date date) const {
    const auto found = schedule_tasks_by_individual_and_date.find({individual, date});
    if (found == schedule_tasks_by_individual_and_date.end()) {
        return {};
    }
    return found->second;
}

// Listed by date, ties by id. An unknown action and an action without occurrences both give an
// empty span.
std::span<const OccurrenceId> WorkspaceWorkIndex::occurrences_for_action(
    const ActionId& action_id) const {
    const auto found = occurrences_by_action.find(action_id);
    if (found == occurrences_by_action.end()) {
        return {};
    }
    return found->second;
}

// With several entries for one occurrence, this is the one with the smallest id.
std::optional<EntryId> WorkspaceWorkIndex::entry_id_for_occurrence(
    const OccurrenceId& occurrence_id) const {
    return find_value(entry_by_occurrence, occurrence_id);
}

// Considers open and completed tasks alike and gives the smallest id, so the task named here need
// not be the open one.
std::optional<TaskId> WorkspaceWorkIndex::journal_task_id_for_occurrence(
    const OccurrenceId& occurrence_id) const {
    return find_value(journal_task_by_occurrence, occurrence_id);
}

std::optional<TaskId> WorkspaceWorkIndex::open_journal_task_id_for_occurrence(
    const OccurrenceId& occurrence_id) const {
    return find_value(open_journal_task_by_occurrence, occurrence_id);
}

// The earliest completion among the occurrence's journal tasks, or nothing while none is
// completed.
std::optional<temporal::time::Instant> WorkspaceWorkIndex::completed_at(
    const OccurrenceId& occurrence_id) const {
    return find_value(completed_at_by_occurrence, occurrence_id);
}

void WorkspaceWorkIndex::note_completed(const OccurrenceId& occurrence_id,
                                        const IndividualId& target,
                                        temporal::time::Instant completed_at) {
    links.note_completed(occurrence_id);
    // Drops the open task without looking for another, so this fits an occurrence whose one open
    // journal task has just been completed. `journal_task_by_occurrence` is left alone because it
    // covers completed tasks too.
    open_journal_task_by_occurrence.erase(occurrence_id);
    const auto [slot, inserted] =
        completed_at_by_occurrence.try_emplace(occurrence_id, completed_at);
    // An occurrence that was already completed keeps the earlier of the two instants, the same
    // rule as `keep_earliest`.
    if (!inserted && completed_at < slot->second) {
        slot->second = completed_at;
    }
    // Completed, it is no longer planned work.
    work::unlist(planned_occurrences_by_target, target, occurrence_id);
}

void WorkspaceWorkIndex::note_schedule_task(const IndividualId& individual, const TaskId& task_id,
                                            temporal::date::Date due) {
    links.note_schedule_task(individual, task_id);
    auto& scheduled = schedule_tasks_by_individual_and_date[{individual, due}];
    // The binary search needs the list in id order, which both ways of building it ensure. Adding
    // 4 to [2, 5] gives [2, 4, 5]. An id that is already there would be inserted again, so each
    // task is to be noted once.
    scheduled.insert(std::upper_bound(scheduled.begin(), scheduled.end(), task_id, work::IdOrder{}),
                     task_id);
}

void WorkspaceWorkIndex::note_occurrence(const documents::workspace::WorkspaceDocument& document,
                                         const OccurrenceId& occurrence_id,
                                         const TaskId& journal_task_id, const EntryId& entry_id) {
    // `document` must already hold the new occurrence, because `at` throws otherwise; its action,
    // target, date, name and state are read from there.
    const auto& added = document.occurrences.at(occurrence_id);
    links.note_occurrence(occurrence_id, added.action_id, added.target, journal_task_id, entry_id);
    // `try_emplace` leaves an existing value in place, so these three lines assume an occurrence
    // that is new to the index.
    journal_task_by_occurrence.try_emplace(occurrence_id, journal_task_id);
    open_journal_task_by_occurrence.try_emplace(occurrence_id, journal_task_id);
    entry_by_occurrence.try_emplace(occurrence_id, entry_id);
    // The lists hold bare ids, so each comparison fetches the dates from `document`; the
    // occurrences already listed must therefore be in it too. The order has to be the one
    // `index_occurrences_by_action` sorts by.
    const auto dated_before = [&](const OccurrenceId& listed, const OccurrenceId& id) {
        const auto& at = document.occurrences.at(listed);
        const auto& other = document.occurrences.at(id);
        return at.date != other.date ? at.date < other.date : work::IdOrder{}(listed, id);
    };
    auto& of_action = occurrences_by_action[added.action_id];
    // Inserting at the lower bound keeps the list sorted without sorting it again: an occurrence
    // on day 4 lands between those on days 1 and 9.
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
        // Same date, so the names decide, and the id settles equal names, as in the comparison
        // that `set_planned` sorts with.
        if (const auto order = at.name.compare(other.name); order != 0) {
            return order < 0;
        }
        return work::IdOrder{}(listed, id);
    };
    // The journal task stored above counts as open, so the state is all that is left to check of
    // the conditions in `is_planned`. In any other state the target's list is not touched, and no
    // empty list is created for it.
    if (added.state == documents::work::occurrence::OccurrenceState::Scheduled) {
        auto& planned = planned_occurrences_by_target[added.target];
        planned.insert(
            std::lower_bound(planned.begin(), planned.end(), occurrence_id, planned_before),
            occurrence_id);
    }
}

}  // namespace orvella::domain::work_index
