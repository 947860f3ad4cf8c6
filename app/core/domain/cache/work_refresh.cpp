/*
 * Follows an edit of individuals' work through the cached profiles by taking a difference.
 * note_work_before copies the affected tasks while the document and the index links still describe
 * the old state. refresh_work later takes those copies out, puts the tasks of the new document in,
 * and drops the profiles of the individuals touched. Both find tasks with tasks_reading and count
 * due ones with own_and_due, so what is subtracted and what is added follow one rule. Without a
 * usable note the profiles are dropped instead.
 */
#include "app/core/domain/cache/work_refresh.hpp"

#include <algorithm>
#include <memory>

#include "app/core/domain/cache/writable.hpp"
#include "app/core/domain/work/id_keys.hpp"

namespace orvella::domain::cache {

namespace {

using documents::id::OccurrenceId;
using documents::id::TaskId;
using documents::work::task::TaskDocument;

// Open, due by `today`, and of the work of one of `individuals`: a schedule task of one, or a
// journal task of an occurrence for one. Such tasks are the only ones an edit of that work
// changes; the others reading it only name it.
bool own_and_due(const WorkspaceDocument& document, const TaskDocument& task,
                 std::span<const IndividualId> individuals, temporal::date::Date today) {
    using documents::work::task::TaskReference;
    // The day itself counts as due: with today 5 March, a task due 5 March passes and one due 6
    // March does not.
    if (task.completed_at || task.due > today) {
        return false;
    }
    const IndividualId* individual = nullptr;
    if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value)) {
        individual = &schedule->individual;
    } else {
        const auto occurrence = document.occurrences.find(
            orvella::get<TaskReference::Journal>(task.kind.value).occurrence_id);
        // A journal task belongs to its occurrence's target, so one whose occurrence is gone from
        // the document counts for nobody.
        if (occurrence == document.occurrences.end()) {
            return false;
        }
        individual = &occurrence->second.target;
    }
    return std::find(individuals.begin(), individuals.end(), *individual) != individuals.end();
}

}  // namespace

// The result may name a task more than once, since an occurrence can be reached both by its target
// and by its action; callers filter with a set. `links` and `document` must describe the same
// state, as entries the links name are looked up without a check.
std::vector<TaskId> tasks_reading(const work::WorkLinks& links, const WorkspaceDocument& document,
                                  const IndividualId& individual) {
    const auto scheduled = links.schedule_tasks_of(individual);
    std::vector<TaskId> tasks(scheduled.begin(), scheduled.end());
    const auto add_journal_tasks = [&](const OccurrenceId& occurrence_id) {
        const auto journal = links.journal_tasks_of(occurrence_id);
        tasks.insert(tasks.end(), journal.begin(), journal.end());
    };
    // The tasks taken are those of the occurrence the naming entry belongs to, which may be
    // another individual's.
    const auto add_naming = [&](std::span<const documents::id::EntryId> entries) {
        for (const auto& entry_id : entries) {
            add_journal_tasks(document.entries.at(entry_id).occurrence_id);
        }
    };
    const auto add_occurrence = [&](const OccurrenceId& occurrence_id) {
        add_journal_tasks(occurrence_id);
        add_naming(links.entries_naming_occurrence(occurrence_id));
    };
    for (const OccurrenceId& occurrence_id : links.occurrences_of_target(individual)) {
        add_occurrence(occurrence_id);
    }
    // An action's occurrences are taken whatever their own target is.
    for (const auto& action_id : links.actions_of_target(individual)) {
        for (const OccurrenceId& occurrence_id : links.occurrences_of_action(action_id)) {
            add_occurrence(occurrence_id);
        }
        add_naming(links.entries_naming_action(action_id));
    }
    return tasks;
}

WorkBefore note_work_before(const WorkspaceProjectionCacheStorage& storage,
                            const WorkspaceDocument& document,
                            const operations::TransactionImpact& impact) {
    WorkBefore before;
    const auto* scopes = impact.scopes();
    // An impact without scopes gives an empty note, with `noted` false.
    if (scopes == nullptr) {
        return before;
    }
    for (const auto& scope : *scopes) {
        if (const auto* work = orvella::get_if<operations::TransactionScope::Work>(&scope.value)) {
            before.individuals.push_back(work->individual);
        }
    }
    // The individuals stay in the note even when no tasks are recorded, because refresh_work still
    // has to drop their profiles.
    if (before.individuals.empty() || !storage.work_index ||
        (!storage.tasks_profile && !storage.workspace_profile)) {
        return before;
    }
    // Two individuals can share a task; recording it twice would also count it twice in `own_due`.
    work::IdSet<TaskId> seen;
    for (const IndividualId& individual : before.individuals) {
        for (const TaskId& task_id :
             tasks_reading(storage.work_index->links, document, individual)) {
            if (seen.insert(task_id)) {
                before.tasks.emplace_back(task_id, document.tasks.at(task_id));
            }
        }
    }
    // The count holds for this day only, so the same day must be used when it is subtracted again.
    if (storage.profile_date) {
        for (const auto& [task_id, task] : before.tasks) {
            before.own_due +=
                own_and_due(document, task, before.individuals, *storage.profile_date) ? 1U : 0U;
        }
    }
    // Set even when no task was found: the edit may create the first one, and an empty note is
    // then a correct one.
    before.noted = true;
    return before;
}

void refresh_work(WorkspaceProjectionCacheStorage& storage, const WorkspaceDocument& document,
                  const WorkBefore& before, std::span<const IndividualId> individuals,
                  const documents::workspace::WorkspaceEditLog* changes) {
    std::vector<IndividualId> touched(individuals.begin(), individuals.end());
    touched.insert(touched.end(), before.individuals.begin(), before.individuals.end());
    storage.tasks_profile_current = false;
    // Decided before the index may be reset below, since it asks whether one was cached. Every
    // individual named now must be in the note: a note for A and B serves an edit of A, but not
    // one of A and C, as C's earlier tasks were never recorded.
    const bool follows = before.noted && storage.work_index && storage.profile_date &&
                         std::all_of(individuals.begin(), individuals.end(), [&](const auto& one) {
                             return std::find(before.individuals.begin(), before.individuals.end(),
                                              one) != before.individuals.end();
                         });
    if (changes == nullptr) {
        storage.work_index.reset();
    }
    if (!follows) {
        storage.tasks_profile.reset();
        storage.workspace_profile.reset();
        for (const IndividualId& individual : touched) {
            storage.drop_individual(document, individual);
        }
        return;
    }
    const temporal::date::Date today = *storage.profile_date;
    // After a reset this provides the index again; the code below reads it through the storage.
    storage.work_index_for(document);
    // The tasks reading the work now, and those that did before and are still held.
    work::IdSet<TaskId> seen;
    std::vector<TaskId> now;
    for (const IndividualId& individual : before.individuals) {
        for (const TaskId& task_id :
             tasks_reading(storage.work_index->links, document, individual)) {
            if (seen.insert(task_id)) {
                now.push_back(task_id);
            }
        }
    }
    // Those gone or placed elsewhere leave the places they had.
    std::vector<std::pair<TaskId, TaskDocument>> moved;
    // The old copy goes into `moved`, since it alone still tells the old place. A task moved from
    // 3 March to 5 March is taken out as due on the 3rd and, still being held, is refreshed as due
    // on the 5th. Only the alternative of the kind is compared, not its contents.
    for (const auto& [task_id, task] : before.tasks) {
        const auto found = document.tasks.find(task_id);
        if (found == document.tasks.end() || found->second.due != task.due ||
            found->second.kind.value.index() != task.kind.value.index()) {
            moved.emplace_back(task_id, task);
        }
        // A task that no longer reads this work still has a profile showing it, so it is refreshed
        // too; `seen` keeps it from being listed twice.
        if (found != document.tasks.end() && seen.insert(task_id)) {
            now.push_back(task_id);
        }
    }
    if (storage.tasks_profile) {
        auto& tasks = writable(storage.tasks_profile);
        // Old places are cleared before the refresh puts tasks in their new ones. Both calls
        // return individuals whose own profiles must go as well.
        const auto removed = tasks.remove_tasks_as_were(moved);
        touched.insert(touched.end(), removed.begin(), removed.end());
        const auto refreshed = tasks.refresh_tasks(document, *storage.work_index, now, today);
        touched.insert(touched.end(), refreshed.begin(), refreshed.end());
    }
    if (storage.workspace_profile) {
        auto& due = writable(storage.workspace_profile).due_task_count;
        // With 7 due in the workspace, 3 of them noted before and 2 due now, the count becomes 7 -
        // 3 + 2 = 6. This needs each task once in `now` and the same individuals and day on both
        // sides.
        due -= before.own_due;
        for (const TaskId& task_id : now) {
            due += own_and_due(document, document.tasks.at(task_id), before.individuals, today)
                       ? 1U
                       : 0U;
        }
    }
    for (const IndividualId& individual : touched) {
        storage.drop_individual(document, individual);
    }
}

}  // namespace orvella::domain::cache
