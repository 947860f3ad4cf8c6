/*
 * Keeps reverse look-ups over a workspace document's records, from an action, an individual or an
 * occurrence to the ids that refer to it. `WorkLinks::of` gathers them from a whole document,
 * while `follow` withdraws what each changed record contributed before an edit and adds what it
 * contributes now. The `note_` updates append without looking at a document. Gathering and
 * following both read an entry's next action through `NamedWork::of`, so the two file an entry
 * under the same key. List look-ups hand out spans over the stored vectors, so a span must be used
 * up before the links are next updated.
 */
#include "app/core/domain/work/work_links.hpp"

#include <algorithm>

namespace orvella::domain::work {

namespace {

using documents::work::entry::NextActionDocument;
using documents::work::task::TaskReference;

// Views the stored vector without copying it. It goes through `find`, so asking about an unknown
// key gives an empty span and does not add the key to the map.
template <class Map, class Key>
std::span<const typename Map::mapped_type::value_type> listed(const Map& map, const Key& key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return {};
    }
    return found->second;
}

// The first id under a key creates its list. Nothing checks for an id that is already there, so a
// caller that re-files a record has to unlist it first or the id appears twice.
template <class Map, class Key, class Id>
void list(Map& map, const Key& key, const Id& id) {
    map[key].push_back(id);
}

}  // namespace

// The maps of lists pass `true` because their order depends on how the links came about: with ids
// 1 and 2 under a key, following an edit of record 1 re-appends it behind 2, while a fresh
// gathering has the map's walking order. `named_by_entry_` holds one value for an entry, so it has
// no list order to disregard.
bool operator==(const WorkLinks& left, const WorkLinks& right) {
    return same_entries<true>(left.occurrences_by_action_, right.occurrences_by_action_) &&
           same_entries<true>(left.actions_by_target_, right.actions_by_target_) &&
           same_entries<true>(left.occurrences_by_target_, right.occurrences_by_target_) &&
           same_entries<true>(left.journal_tasks_by_occurrence_,
                              right.journal_tasks_by_occurrence_) &&
           same_entries<true>(left.entries_by_occurrence_, right.entries_by_occurrence_) &&
           same_entries<true>(left.schedule_tasks_by_individual_,
                              right.schedule_tasks_by_individual_) &&
           same_entries<true>(left.entries_by_named_action_, right.entries_by_named_action_) &&
           same_entries<true>(left.entries_by_named_occurrence_,
                              right.entries_by_named_occurrence_) &&
           same_entries<false>(left.named_by_entry_, right.named_by_entry_) &&
           left.completed_ == right.completed_;
}

// Expects links that describe the document as it was before the edit. In the log an empty `before`
// means the record did not exist then; an id that `document` lacks was removed. An added record
// therefore runs just the listing half of each loop, a removed one just the unlisting half, and
// one added and removed within the same edit runs neither.
void WorkLinks::follow(const documents::workspace::WorkspaceDocument& document,
                       const documents::workspace::WorkspaceEditLog& changes) {
    // The old target is known from the image alone, since `document` already has the new one. An
    // action moved from individual A to B leaves A's list and joins B's; one whose target stayed
    // the same leaves and rejoins the same list.
    for (const auto& [action_id, before] : changes.actions) {
        if (before) {
            unlist(actions_by_target_, before->target, action_id);
        }
        if (const auto now = document.actions.find(action_id); now != document.actions.end()) {
            list(actions_by_target_, now->second.target, action_id);
        }
    }
    for (const auto& [occurrence_id, before] : changes.occurrences) {
        if (before) {
            unlist(occurrences_by_action_, before->action_id, occurrence_id);
            unlist(occurrences_by_target_, before->target, occurrence_id);
        }
        if (const auto now = document.occurrences.find(occurrence_id);
            now != document.occurrences.end()) {
            list(occurrences_by_action_, now->second.action_id, occurrence_id);
            list(occurrences_by_target_, now->second.target, occurrence_id);
        }
    }
    // The occurrences whose journal tasks changed, each of which may have been completed or not.
    std::vector<OccurrenceId> recount;
    // Takes the image from before the edit, as the kind and its occurrence or individual may have
    // changed since. A kind that is not `Journal` is read as `Schedule`.
    const auto unlist_task = [&](const TaskId& task_id,
                                 const documents::work::task::TaskDocument& task) {
        if (const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value)) {
            unlist(journal_tasks_by_occurrence_, journal->occurrence_id, task_id);
            // The occurrence that loses a task needs a recount as much as the one that gains it:
            // the lost task may have been the one that made it completed.
            recount.push_back(journal->occurrence_id);
        } else {
            unlist(schedule_tasks_by_individual_,
                   orvella::get<TaskReference::Schedule>(task.kind.value).individual, task_id);
        }
    };
    for (const auto& [task_id, before] : changes.tasks) {
        if (before) {
            unlist_task(task_id, *before);
        }
        const auto now = document.tasks.find(task_id);
        if (now == document.tasks.end()) {
            continue;
        }
        if (const auto* journal =
                orvella::get_if<TaskReference::Journal>(&now->second.kind.value)) {
            list(journal_tasks_by_occurrence_, journal->occurrence_id, task_id);
            // A task completed in place notes its occurrence here a second time. The repeat costs
            // another count but gives the same answer, so `recount` is not made unique.
            recount.push_back(journal->occurrence_id);
        } else {
            list(schedule_tasks_by_individual_,
                 orvella::get<TaskReference::Schedule>(now->second.kind.value).individual, task_id);
        }
    }
    // Runs after the task loop has finished, because `at` throws on an id that `document` lacks
    // and removed tasks must have left the lists by then. The mark is worked out from the
    // remaining tasks instead of being dropped with the changed one: of two completed tasks,
    // removing one leaves the occurrence completed. Without any tasks `any_of` is false and the
    // mark goes.
    for (const OccurrenceId& occurrence_id : recount) {
        const auto tasks = journal_tasks_of(occurrence_id);
        const bool completed = std::any_of(tasks.begin(), tasks.end(), [&](const TaskId& task_id) {
            return document.tasks.at(task_id).completed_at.has_value();
        });
        if (completed) {
            completed_.insert(occurrence_id);
        } else {
            completed_.erase(occurrence_id);
        }
    }
    for (const auto& [entry_id, before] : changes.entries) {
        if (before) {
            unlist(entries_by_occurrence_, before->occurrence_id, entry_id);
            // The earlier image tells which of the two named lists holds the entry; its present
            // next action may name something else or nothing.
            const NamedWork named = NamedWork::of(*before);
            if (named.action) {
                unlist(entries_by_named_action_, *named.action, entry_id);
            } else if (named.occurrence) {
                unlist(entries_by_named_occurrence_, *named.occurrence, entry_id);
            }
            // `try_emplace` below does not overwrite, so a value left here would outlive a change
            // of next action.
            named_by_entry_.erase(entry_id);
        }
        const auto now = document.entries.find(entry_id);
        if (now == document.entries.end()) {
            continue;
        }
        list(entries_by_occurrence_, now->second.occurrence_id, entry_id);
        const NamedWork named = NamedWork::of(now->second);
        // An entry that names nothing gets no slot in `named_by_entry_`; `named_by` answers for it
        // with an empty `NamedWork`.
        if (named.action) {
            list(entries_by_named_action_, *named.action, entry_id);
            named_by_entry_.try_emplace(entry_id, named);
        } else if (named.occurrence) {
            list(entries_by_named_occurrence_, *named.occurrence, entry_id);
            named_by_entry_.try_emplace(entry_id, named);
        }
    }
}

// Sets at most one of the two fields, which lets callers test `action` first and `occurrence` in
// an `else`. An entry without a next action and one with any other kind of next action both give
// an empty result.
NamedWork NamedWork::of(const documents::work::entry::EntryDocument& entry) {
    if (!entry.next_action) {
        return {};
    }
    const auto& next = entry.next_action->value;
    if (const auto* created = orvella::get_if<NextActionDocument::NewAction>(&next)) {
        return {created->action_id, std::nullopt};
    }
    if (const auto* upcoming = orvella::get_if<NextActionDocument::ExistingUpcoming>(&next)) {
        return {std::nullopt, upcoming->occurrence_id};
    }
    return {};
}

// Each map is walked once and the result depends on no earlier links. The `reserve` calls size the
// tables by the records that serve as keys, which saves regrowth and has no effect on the content.
WorkLinks WorkLinks::of(const documents::workspace::WorkspaceDocument& document) {
    WorkLinks links;
    links.occurrences_by_action_.reserve(document.actions.size());
    links.journal_tasks_by_occurrence_.reserve(document.occurrences.size());
    links.entries_by_occurrence_.reserve(document.occurrences.size());
    links.completed_.reserve(document.occurrences.size());
    for (const auto& [action_id, action] : document.actions) {
        links.actions_by_target_[action.target].push_back(action_id);
    }
    for (const auto& [occurrence_id, occurrence] : document.occurrences) {
        links.occurrences_by_action_[occurrence.action_id].push_back(occurrence_id);
        links.occurrences_by_target_[occurrence.target].push_back(occurrence_id);
    }
    for (const auto& [task_id, task] : document.tasks) {
        if (const auto* journal = orvella::get_if<TaskReference::Journal>(&task.kind.value)) {
            links.journal_tasks_by_occurrence_[journal->occurrence_id].push_back(task_id);
            // One completed task is enough, and an open one does not take the mark back, so the
            // walking order of the tasks does not matter.
            if (task.completed_at) {
                links.completed_.insert(journal->occurrence_id);
            }
        } else {
            links
                .schedule_tasks_by_individual_
                    [orvella::get<TaskReference::Schedule>(task.kind.value).individual]
                .push_back(task_id);
        }
    }
    for (const auto& [entry_id, entry] : document.entries) {
        links.entries_by_occurrence_[entry.occurrence_id].push_back(entry_id);
        const NamedWork named = NamedWork::of(entry);
        if (named.action) {
            links.entries_by_named_action_[*named.action].push_back(entry_id);
            links.named_by_entry_.try_emplace(entry_id, named);
        } else if (named.occurrence) {
            links.entries_by_named_occurrence_[*named.occurrence].push_back(entry_id);
            links.named_by_entry_.try_emplace(entry_id, named);
        }
    }
    return links;
}

std::span<const OccurrenceId> WorkLinks::occurrences_of_action(const ActionId& action_id) const {
    return listed(occurrences_by_action_, action_id);
}

std::span<const ActionId> WorkLinks::actions_of_target(const IndividualId& individual) const {
    return listed(actions_by_target_, individual);
}

// The task lists stay as they are, since they hold open and completed journal tasks alike.
void WorkLinks::note_completed(const OccurrenceId& occurrence_id) {
    completed_.insert(occurrence_id);
}

// Appends unconditionally, so it must be called once for a task that is not yet listed.
void WorkLinks::note_schedule_task(const IndividualId& individual, const TaskId& task_id) {
    schedule_tasks_by_individual_[individual].push_back(task_id);
}

// Leaves `completed_`, the named-work maps and the action's own listing alone. The result matches
// a fresh gathering when the action is already listed, the journal task is open and the entry's
// next action names neither an action nor an occurrence.
void WorkLinks::note_occurrence(const OccurrenceId& occurrence_id, const ActionId& action_id,
                                const IndividualId& target, const TaskId& journal_task_id,
                                const EntryId& entry_id) {
    occurrences_by_action_[action_id].push_back(occurrence_id);
    occurrences_by_target_[target].push_back(occurrence_id);
    journal_tasks_by_occurrence_[occurrence_id].push_back(journal_task_id);
    entries_by_occurrence_[occurrence_id].push_back(entry_id);
}

std::span<const OccurrenceId> WorkLinks::occurrences_of_target(
    const IndividualId& individual) const {
    return listed(occurrences_by_target_, individual);
}

std::span<const TaskId> WorkLinks::journal_tasks_of(const OccurrenceId& occurrence_id) const {
    return listed(journal_tasks_by_occurrence_, occurrence_id);
}

std::span<const EntryId> WorkLinks::entries_of(const OccurrenceId& occurrence_id) const {
    return listed(entries_by_occurrence_, occurrence_id);
}

std::span<const TaskId> WorkLinks::schedule_tasks_of(const IndividualId& individual) const {
    return listed(schedule_tasks_by_individual_, individual);
}

std::span<const EntryId> WorkLinks::entries_naming_action(const ActionId& action_id) const {
    return listed(entries_by_named_action_, action_id);
}

// Returns a copy, unlike the span look-ups. An unknown entry and an entry that names nothing give
// the same empty answer.
NamedWork WorkLinks::named_by(const EntryId& entry_id) const {
    const auto found = named_by_entry_.find(entry_id);
    return found == named_by_entry_.end() ? NamedWork{} : found->second;
}

std::span<const EntryId> WorkLinks::entries_naming_occurrence(
    const OccurrenceId& occurrence_id) const {
    return listed(entries_by_named_occurrence_, occurrence_id);
}

}  // namespace orvella::domain::work
