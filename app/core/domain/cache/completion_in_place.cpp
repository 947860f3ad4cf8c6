/*
 * Keeps the cached projections through the completion of an entry, in three steps that must run in
 * order. completion_in_place reads the document before the edit and captures the occurrence, its
 * individual and its journal tasks. follows_in_place then judges the resolution against the cache
 * as it was, and follow_completion updates the cache from the document after the edit. The
 * captured value carries the earlier state across the edit. The work index, when cached, spares
 * the first two steps a walk and decides how much the last can keep.
 */
#include "app/core/domain/cache/completion_in_place.hpp"

#include <algorithm>
#include <memory>

#include "app/core/domain/cache/work_refresh.hpp"
#include "app/core/domain/cache/writable.hpp"
#include "app/core/domain/work/occurrence_work.hpp"

namespace orvella::domain::cache {

namespace {

using documents::id::OccurrenceId;
using documents::id::TaskId;

}  // namespace

std::optional<CompletionInPlace> completion_in_place(const WorkspaceProjectionCacheStorage& storage,
                                                     const WorkspaceDocument& document,
                                                     const documents::id::EntryId& entry_id) {
    const auto entry = document.entries.find(entry_id);
    // A default NamedWork names no work, so an entry whose next action names some is refused here
    // together with an unknown entry.
    if (entry == document.entries.end() ||
        !(work::NamedWork::of(entry->second) == work::NamedWork{})) {
        return std::nullopt;
    }
    const OccurrenceId& occurrence_id = entry->second.occurrence_id;
    const auto occurrence = document.occurrences.find(occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return std::nullopt;
    }
    // The entry being completed is skipped, so its own next action does not refuse it. The
    // occurrence test is needed by the full walk below, which passes in every entry of the
    // document.
    const auto other_entry_has_next_action =
        [&](const documents::id::EntryId& other,
            const documents::work::entry::EntryDocument& held) {
            return !(other == entry_id) && held.occurrence_id == occurrence_id && held.next_action;
        };
    CompletionInPlace completion{entry_id, occurrence_id, occurrence->second.target, {}};
    // The cached links answer without walking the document; without them, the walks still cost
    // far less than the whole repair.
    if (storage.work_index) {
        // The links must match this document: at() throws for an entry they list and the document
        // lacks.
        const work::WorkLinks& links = storage.work_index->links;
        const auto others = links.entries_of(occurrence_id);
        if (links.is_completed(occurrence_id) ||
            std::any_of(others.begin(), others.end(), [&](const documents::id::EntryId& other) {
                return other_entry_has_next_action(other, document.entries.at(other));
            })) {
            return std::nullopt;
        }
        const auto journal = links.journal_tasks_of(occurrence_id);
        completion.journal_tasks.assign(journal.begin(), journal.end());
        return completion;
    }
    auto tasks = work::OccurrenceTasks::of(document, occurrence_id);
    // Completion is tested first, so an occurrence already completed spares the walk over the
    // entries.
    if (tasks.completed ||
        std::any_of(document.entries.begin(), document.entries.end(), [&](const auto& other) {
            return other_entry_has_next_action(other.first, other.second);
        })) {
        return std::nullopt;
    }
    completion.journal_tasks = std::move(tasks.journal);
    return completion;
}

bool follows_in_place(const WorkspaceProjectionCacheStorage& storage,
                      const CompletionInPlace& completion,
                      const work::entry::NextActionResolution& resolution,
                      const WorkspaceDocument& document) {
    using Resolution = work::entry::NextActionResolution;
    using documents::work::occurrence::OccurrenceState;
    // A deferral leads to a schedule task, so there is no next occurrence to check.
    if (orvella::holds_alternative<Resolution::Deferred>(resolution.value)) {
        return true;
    }
    // The cached links still tell the other occurrences' completion, as the completion changed
    // no task of theirs, and an occurrence it created is not among the completed.
    const auto completed = [&](const OccurrenceId& occurrence_id) {
        return storage.work_index ? storage.work_index->links.is_completed(occurrence_id)
                                  : work::occurrence_is_completed(document, occurrence_id);
    };
    // The individual's next step must stay an open occurrence of its own.
    const auto open_for_individual = [&](const OccurrenceId& occurrence_id) {
        const auto& next = document.occurrences.at(occurrence_id);
        // follow_completion works from completion.individual, so a next occurrence that targets
        // another individual is refused even when it is open.
        return next.target == completion.individual && next.state == OccurrenceState::Scheduled &&
               !completed(occurrence_id);
    };
    if (const auto* recurring =
            orvella::get_if<Resolution::RecurringOccurrence>(&resolution.value)) {
        return open_for_individual(recurring->references.occurrence_id);
    }
    if (const auto* upcoming = orvella::get_if<Resolution::ExistingUpcoming>(&resolution.value)) {
        return open_for_individual(upcoming->occurrence_id);
    }
    return false;
}

void follow_completion(WorkspaceProjectionCacheStorage& storage,
                       const CompletionInPlace& completion,
                       const work::entry::NextActionResolution& resolution,
                       const WorkspaceDocument& document) {
    using Resolution = work::entry::NextActionResolution;
    const auto* deferral = orvella::get_if<Resolution::Deferred>(&resolution.value);
    const auto* recurring = orvella::get_if<Resolution::RecurringOccurrence>(&resolution.value);
    // Every journal task of the occurrence was open, and all were completed at one instant.
    const auto completed_at = document.tasks.at(completion.journal_tasks.front()).completed_at;
    // The open task the completion added, if any: it counts among the tasks due.
    std::optional<TaskId> added;
    // From here current_tasks() gives null, even when the tasks profile is kept and refreshed
    // below.
    storage.tasks_profile_current = false;
    if (!storage.work_index) {
        // Nothing built from the index is kept without it, and without it a next occurrence
        // cannot be told new from one already counted.
        storage.tasks_profile.reset();
        storage.individual_profiles.clear();
        storage.group_profiles.clear();
        // A deferral's task is known to be new and a chosen upcoming occurrence adds none, so in
        // those cases the workspace profile stays and its count is adjusted below.
        if (recurring != nullptr) {
            storage.workspace_profile.reset();
        }
        if (deferral != nullptr) {
            added = deferral->task_id;
        }
    } else {
        auto& index = writable(storage.work_index);
        index.note_completed(completion.occurrence_id, completion.individual, *completed_at);
        if (deferral != nullptr) {
            added = deferral->task_id;
            index.note_schedule_task(completion.individual, deferral->task_id,
                                     document.tasks.at(deferral->task_id).due);
        } else if (recurring != nullptr &&
                   !index.entry_id_for_occurrence(recurring->references.occurrence_id)) {
            // A next occurrence made for it; one that existed, or a chosen upcoming occurrence,
            // adds nothing.
            const auto& next = recurring->references;
            added = next.task_id;
            index.note_occurrence(document, next.occurrence_id, next.task_id, next.entry_id);
        }
    }
    // A tasks profile still held here implies a work index, as the branch without one reset it.
    // The index must have noted the completion before this point, because the refresh reads its
    // links.
    if (storage.tasks_profile) {
        const auto& index = *storage.work_index;
        const auto touched =
            writable(storage.tasks_profile)
                .refresh_tasks(document, index,
                               tasks_reading(index.links, document, completion.individual),
                               *storage.profile_date);
        for (const IndividualId& individual : touched) {
            storage.drop_individual(document, individual);
        }
    }
    // The count is adjusted by difference instead of recounted. With profile_date on day 10 and a
    // count of 5, journal tasks due on days 8 and 12 take off 1, as only the first was counted; an
    // added task due on day 10 brings the count back to 5, since the profile date itself counts as
    // due.
    if (storage.workspace_profile) {
        auto& due = writable(storage.workspace_profile).due_task_count;
        for (const TaskId& task_id : completion.journal_tasks) {
            due -= document.tasks.at(task_id).due <= *storage.profile_date ? 1U : 0U;
        }
        if (added) {
            due += document.tasks.at(*added).due <= *storage.profile_date ? 1U : 0U;
        }
    }
    // Needed even when no tasks profile was cached and the loop above did not run. For a contact
    // the document holds, this drops its group's profile too.
    storage.drop_individual(document, completion.individual);
}

}  // namespace orvella::domain::cache
