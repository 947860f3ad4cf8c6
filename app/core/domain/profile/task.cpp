/*
 * Turns the document's tasks into profiles, sorted by due date, kind and id and split into those
 * due by today and those due later, then keeps such lists current without building them again.
 * Building collects sortable candidates, sorts them, and makes each profile once with a memo of
 * the answers that tasks share. Refreshing works out a task's place from the same sort key and
 * binary-searches for it, so the lists must stay sorted by that key. The workspace-wide refreshes
 * also record which tasks changed and which places shifted. The work index passed in must match
 * the document.
 */
#include "app/core/domain/profile/task.hpp"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/id_keys.hpp"

namespace orvella::domain::profile {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Schedule;
using documents::work::task::TaskDocument;
using documents::work::task::TaskReference;
using Error = error::Error;

// Both verdicts are kept together because every journal profile shows both, so one lookup in the
// memo answers for the pair.
struct ActionAvailability {
    TaskDeleteAvailability delete_availability;
    TaskEndAvailability end;
};

// What the tasks of one list share, worked out once per list: every journal task of an action
// asks the same questions about it, and every task of an individual carries its summary.
struct ListMemo {
    // The memo holds answers for one state of the document and index; it must be dropped once
    // either changes.
    work::IdMap<ActionId, ActionAvailability> availability;
    work::IndividualMap<std::optional<IndividualSummary>> summaries;
};

RemovalCounts counts(const work::action::ActionRemovalImpact& impact) {
    return {impact.occurrences, impact.tasks, impact.entries};
}

// Only the invariant violations carry the refusal itself along; the other kinds say enough alone.
// An error with no case here becomes Refused, so a new kind of refusal still shows the action as
// not deletable.
UnavailableReason<DeleteUnavailableKind> delete_reason(const Error& refusal) {
    using Kind = DeleteUnavailableKind;
    if (orvella::holds_alternative<Error::ActionHasCompletedHistory>(refusal.value)) {
        return {Kind::CompletedHistory, {}};
    }
    if (orvella::holds_alternative<Error::ActionNotFound>(refusal.value)) {
        return {Kind::MissingAction, {}};
    }
    if (orvella::holds_alternative<Error::ActionReferencedAsNextAction>(refusal.value) ||
        orvella::holds_alternative<Error::ActionDownstreamTaskCompleted>(refusal.value)) {
        return {Kind::InvariantViolation, refusal};
    }
    return {Kind::Refused, {}};
}

// Works as delete_reason does, with the cases that only ending an action can meet, such as an
// action that does not recur or has already ended.
UnavailableReason<EndUnavailableKind> end_reason(const Error& refusal) {
    using Kind = EndUnavailableKind;
    const auto& value = refusal.value;
    if (orvella::holds_alternative<Error::ActionNotFound>(value)) {
        return {Kind::MissingAction, {}};
    }
    if (orvella::holds_alternative<Error::ActionNotRecurring>(value)) {
        return {Kind::NotRecurring, {}};
    }
    if (orvella::holds_alternative<Error::ActionWithoutCompletedHistory>(value)) {
        return {Kind::NoCompletedHistory, {}};
    }
    if (orvella::holds_alternative<Error::ActionAlreadyEnded>(value)) {
        return {Kind::AlreadyEnded, {}};
    }
    if (orvella::holds_alternative<Error::ActionDownstreamTaskCompleted>(value) ||
        orvella::holds_alternative<Error::ActionEndOccurrenceReferenced>(value)) {
        return {Kind::InvariantViolation, refusal};
    }
    if (orvella::holds_alternative<Error::ActionIsOnlyNextAction>(value)) {
        return {Kind::OnlyNextAction, {}};
    }
    return {Kind::Refused, {}};
}

TaskDeleteAvailability delete_availability(const WorkspaceDocument& document,
                                           const work::WorkLinks& links,
                                           const ActionId& action_id) {
    TaskDeleteAvailability availability;
    // The plan that also takes completed history is tried first. If even that is refused, the
    // action cannot be deleted in any way and its refusal is the one reported.
    const auto whole =
        work::action::action_delete_with_completed_history_plan(document, links, action_id);
    if (!whole) {
        availability.unavailable_reason = delete_reason(whole.error());
        return availability;
    }
    // Answered from the whole plan and set before the second plan is tried, so it stays set even
    // when that one is refused.
    availability.requires_next_action =
        work::action::delete_requires_next_action(document, links, action_id, *whole);
    // The narrower plan is preferred. Completed history is the one refusal that falls back on the
    // whole plan, and the impact then counts what the whole plan removes; every other refusal
    // makes the action unavailable.
    auto plan = work::action::action_delete_plan(document, links, action_id);
    if (!plan && orvella::holds_alternative<Error::ActionHasCompletedHistory>(plan.error().value)) {
        plan = whole;
    }
    if (!plan) {
        availability.unavailable_reason = delete_reason(plan.error());
        return availability;
    }
    availability.available = true;
    availability.impact = counts(work::action::removal_impact(*plan));
    return availability;
}

// Ending has a single plan, so its refusal is reported directly, and the impact counts only the
// removal part of that plan.
TaskEndAvailability end_availability(const WorkspaceDocument& document,
                                     const work::WorkLinks& links, const ActionId& action_id) {
    const auto plan = work::action::action_end_plan(document, links, action_id);
    if (!plan) {
        return {.available = false,
                .impact = std::nullopt,
                .unavailable_reason = end_reason(plan.error())};
    }
    return {.available = true,
            .impact = counts(work::action::removal_impact(plan->removal)),
            .unavailable_reason = std::nullopt};
}

// The reference points into the memo and must not outlive it.
const ActionAvailability& availability(const WorkspaceDocument& document,
                                       const work::WorkLinks& links, const ActionId& action_id,
                                       ListMemo& memo) {
    const auto found = memo.availability.find(action_id);
    if (found != memo.availability.end()) {
        return found->second;
    }
    // The arguments are worked out before try_emplace looks at the key, so the lookup above is
    // what spares a known action its plans.
    return memo.availability
        .try_emplace(action_id, ActionAvailability{delete_availability(document, links, action_id),
                                                   end_availability(document, links, action_id)})
        .first->second;
}

// A contact the document does not hold is remembered as an absent summary, so its further tasks do
// not search for it again.
const std::optional<IndividualSummary>& summary_of(const WorkspaceDocument& document,
                                                   const IndividualId& individual, ListMemo& memo) {
    const auto found = memo.summaries.find(individual);
    if (found != memo.summaries.end()) {
        return found->second;
    }
    return memo.summaries.try_emplace(individual, IndividualSummary::of(document, individual))
        .first->second;
}

// The individual's schedule tasks and the journal tasks of the occurrences targeting it: the
// tasks whose profile is for the individual.
std::vector<TaskId> task_ids_of(const work::WorkLinks& links, const IndividualId& individual) {
    // Copied, because the journal tasks are appended to it. The result follows the index's order,
    // and callers that need the list order sort it afterwards.
    const auto scheduled = links.schedule_tasks_of(individual);
    std::vector<TaskId> task_ids(scheduled.begin(), scheduled.end());
    for (const OccurrenceId& occurrence_id : links.occurrences_of_target(individual)) {
        const auto journal = links.journal_tasks_of(occurrence_id);
        task_ids.insert(task_ids.end(), journal.begin(), journal.end());
    }
    return task_ids;
}

// The user has no lifecycle and always counts as active. A contact counts unless it is Inactive or
// no longer in the document.
bool target_is_active(const WorkspaceDocument& document, const IndividualId& target) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&target.value);
    if (contact == nullptr) {
        return true;
    }
    const auto found = document.contacts.find(contact->id);
    return found != document.contacts.end() &&
           found->second.lifecycle != ContactLifecycle::Inactive;
}

// The one completed entry that deferred to exactly this day for this individual.
std::optional<TaskSourceSnapshot> schedule_task_source(const WorkspaceDocument& document,
                                                       const work_index::WorkspaceWorkIndex& index,
                                                       const IndividualId& individual,
                                                       temporal::date::Date due) {
    // No deferral to that day leaves the task without a source, and so do two or more, since
    // nothing tells which of them the task came from.
    const auto found = index.completed_deferrals.find({individual, due});
    if (found == index.completed_deferrals.end() || found->second.size() != 1) {
        return std::nullopt;
    }
    const EntryId& entry_id = found->second.front();
    // These lookups expect the index to name only entries whose occurrence the document still
    // holds.
    const OccurrenceId& occurrence_id = document.entries.at(entry_id).occurrence_id;
    return TaskSourceSnapshot{entry_id, occurrence_id,
                              document.occurrences.at(occurrence_id).action_id};
}

// The one place where a profile is made, for lists and for single tasks alike. It gives none when
// the contact, the occurrence or the action that the task leads to is missing, and callers leave
// such a task out.
std::optional<TaskProfile> build_profile(const WorkspaceDocument& document,
                                         const work_index::WorkspaceWorkIndex& index,
                                         const TaskId& task_id, const TaskDocument& task,
                                         ListMemo& memo) {
    if (const auto* schedule = orvella::get_if<TaskReference::Schedule>(&task.kind.value)) {
        const auto& summary = summary_of(document, schedule->individual, memo);
        if (!summary) {
            return std::nullopt;
        }
        return TaskProfile{task.completed_at,
                           {TaskProfileDetails::Schedule{schedule_task_source(
                               document, index, schedule->individual, task.due)}},
                           *summary,
                           task_id,
                           schedule->individual,
                           task.created,
                           task.due};
    }
    // A task that is not a schedule task is taken to be a journal task; those are the two kinds
    // handled here.
    const OccurrenceId occurrence_id =
        orvella::get<TaskReference::Journal>(task.kind.value).occurrence_id;
    const auto occurrence = document.occurrences.find(occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return std::nullopt;
    }
    const auto& at = occurrence->second;
    const auto action = document.actions.find(at.action_id);
    if (action == document.actions.end()) {
        return std::nullopt;
    }
    // The profile is for the occurrence's target. The action keeps a target of its own, which is
    // shown separately in the action's part.
    const auto& summary = summary_of(document, at.target, memo);
    if (!summary) {
        return std::nullopt;
    }
    const auto completed_at = index.completed_at(occurrence_id);
    const auto entry_id = index.entry_id_for_occurrence(occurrence_id);
    std::optional<TaskEntryProfile> entry;
    // The entry's id is kept even when the document does not hold the entry; only the entry's
    // details are then absent.
    if (entry_id) {
        if (const auto found = document.entries.find(*entry_id); found != document.entries.end()) {
            entry = TaskEntryProfile::from_document(document, index, *entry_id, found->second);
        }
    }
    // Asked only after the checks above, so a task that gets no profile costs no plans. This and
    // `summary` refer into different maps of the memo, so filling one does not disturb the other.
    const auto& actions = availability(document, index.links, at.action_id, memo);
    const auto& stored = action->second;
    const auto* repeating = orvella::get_if<Schedule::Repeating>(&stored.schedule.value);
    // Name, target, kind and owner appear twice, once as the action stores them and once as the
    // occurrence does. The occurrence counts as active only while it is scheduled, has no
    // completion and its target is active.
    TaskProfileDetails::Journal journal{
        .delete_availability = actions.delete_availability,
        .end = actions.end,
        .action = {.name = stored.name,
                   .recurrence = repeating == nullptr
                                     ? std::nullopt
                                     : std::optional<Recurrence>(repeating->recurrence),
                   .action_id = at.action_id,
                   .target = stored.target,
                   .kind = stored.kind,
                   .owner = stored.owner},
        .occurrence = {.completed_at = completed_at,
                       .name = at.name,
                       .occurrence_id = occurrence_id,
                       .action_id = at.action_id,
                       .target = at.target,
                       .kind = at.kind,
                       .owner = at.owner,
                       .state = at.state,
                       .date = at.date,
                       .is_active = at.state == OccurrenceState::Scheduled && !completed_at &&
                                    target_is_active(document, at.target)},
        .action_id = at.action_id,
        .occurrence_id = occurrence_id,
        .entry = std::move(entry),
        .entry_id = entry_id};
    return TaskProfile{task.completed_at, {std::move(journal)}, *summary, task_id,
                       at.target,         task.created,         task.due};
}

// The sort key comes from the task alone: its due date, schedule before journal, its id (whose
// byte order is the order of its text). It is kept beside the task, so sorting compares plain
// values; sorting the tasks first lets each profile be built once, straight into its list.
struct Candidate {
    std::int64_t due_day;
    std::uint8_t rank;
    work::detail::IdWords id;
    // The pointers borrow from wherever the id and the task are stored, which must outlive the
    // candidate.
    const TaskId* task_id;
    // Null when the candidate was made from a profile; such a candidate serves for comparing
    // places and cannot be built from.
    const TaskDocument* task;
};

Candidate candidate(const TaskId& task_id, const TaskDocument& task) {
    // The due date becomes its count of days since 1970-01-01, so 1970-01-03 gives 2 and comparing
    // dates is comparing integers.
    return {task.due.sys_days().time_since_epoch().count(),
            static_cast<std::uint8_t>(
                orvella::holds_alternative<TaskReference::Schedule>(task.kind.value) ? 0 : 1),
            work::detail::words(task_id), &task_id, &task};
}

// On the same due day a schedule task, rank 0, comes before a journal task, rank 1, whatever their
// ids; the id decides only between two tasks of the same kind.
bool listed_before(const Candidate& left, const Candidate& right) {
    return std::tie(left.due_day, left.rank, left.id.high, left.id.low) <
           std::tie(right.due_day, right.rank, right.id.high, right.id.low);
}

// A profile's place in its list is its task's: the profile keeps the task's id, due date and
// kind.
Candidate candidate_of(const TaskProfile& profile) {
    // Has to give the same key as `candidate` gives for the profile's task. If the two differed,
    // the binary searches would miss tasks that are listed.
    return {
        profile.due.sys_days().time_since_epoch().count(),
        static_cast<std::uint8_t>(
            orvella::holds_alternative<TaskProfileDetails::Schedule>(profile.details.value) ? 0
                                                                                            : 1),
        work::detail::words(profile.task_id), &profile.task_id, nullptr};
}

// The index where a profile with this place is, or would be inserted, in a list sorted by place.
std::size_t place_in(const TaskList& list, const Candidate& place) {
    // Gives the list's size when the place is after every profile, so callers check the index
    // before reading from it.
    return static_cast<std::size_t>(
        std::lower_bound(list.begin(), list.end(), place,
                         [](const TaskProfile& listed, const Candidate& item) {
                             return listed_before(candidate_of(listed), item);
                         }) -
        list.begin());
}

// Where the profile listed for this task, with this place, is in `tasks`.
std::optional<TaskListSnapshot::Place> listed_at(const TaskListSnapshot& tasks,
                                                 const Candidate& place, const TaskId& task_id) {
    // Both lists are tried, so the caller need not know which day they were split on. The task
    // must still have the due date and kind it was listed with, since the search goes by them. The
    // number is 0 for tasks due by today and 1 for later ones, as in the recorded shifts.
    std::uint8_t number = 0;
    for (const auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        const auto at = place_in(*list, place);
        if (at != list->size() && (*list)[at].task_id == task_id) {
            return TaskListSnapshot::Place{number, at};
        }
        ++number;
    }
    return std::nullopt;
}

// Every list built from a document ends up here. The candidates must come from `candidate`,
// because the task pointer of each is followed.
TaskListSnapshot sorted_and_built(const WorkspaceDocument& document,
                                  const work_index::WorkspaceWorkIndex& index,
                                  std::vector<Candidate> candidates,
                                  const std::function<bool(const TaskProfile&)>& filter,
                                  temporal::date::Date today) {
    std::sort(candidates.begin(), candidates.end(), listed_before);
    const std::int64_t today_day = today.sys_days().time_since_epoch().count();
    TaskListSnapshot snapshot;
    // One memo for the whole list, so an action with many journal tasks is planned once.
    ListMemo memo;
    for (const Candidate& item : candidates) {
        auto profile = build_profile(document, index, *item.task_id, *item.task, memo);
        // The filter sees only tasks that have a profile. A task due today goes to the first list:
        // with today as day 10, 10 is due by today and 11 is after. Candidates are visited in
        // order, so appending leaves both lists sorted.
        if (profile && filter(*profile)) {
            (item.due_day <= today_day ? snapshot.due_by_today : snapshot.due_after_today)
                .push_back(std::move(*profile));
        }
    }
    return snapshot;
}

}  // namespace

std::optional<TaskProfile> TaskProfile::from_document(const WorkspaceDocument& document,
                                                      const work_index::WorkspaceWorkIndex& index,
                                                      const TaskId& task_id,
                                                      const TaskDocument& task) {
    // A memo for a single task saves nothing across calls; a caller with many tasks does better
    // with one of the list builders.
    ListMemo memo;
    return build_profile(document, index, task_id, task, memo);
}

// An open task is dated by its due date and a completed journal task by its occurrence. Only a
// completed schedule task needs the time zone, and only that conversion can fail.
Result<temporal::date::Date, temporal::error::Error> TaskProfile::date(
    const temporal::timezone::Timezone& timezone) const {
    if (!completed_at) {
        return due;
    }
    if (const auto* journal = orvella::get_if<TaskProfileDetails::Journal>(&details.value)) {
        return journal->occurrence.date;
    }
    return timezone.date_at(*completed_at);
}

std::tuple<temporal::date::Date, std::uint8_t, std::string> TaskProfile::sort_key() const {
    // The rank must agree with the one the lists are sorted by, 0 for schedule and 1 for journal.
    const std::uint8_t rank =
        orvella::holds_alternative<TaskProfileDetails::Schedule>(details.value) ? 0 : 1;
    return {due, rank, documents::id::to_string(task_id)};
}

TaskListSnapshot TaskListSnapshot::from_document_where(
    const WorkspaceDocument& document, const work_index::WorkspaceWorkIndex& index,
    const std::function<bool(const TaskProfile&)>& filter, temporal::date::Date today) {
    std::vector<Candidate> candidates;
    candidates.reserve(document.tasks.size());
    // Bound by reference, because each candidate keeps the addresses of the id and the task;
    // copies would be gone before the profiles are built.
    for (const auto& [task_id, task] : document.tasks) {
        candidates.push_back(candidate(task_id, task));
    }
    return sorted_and_built(document, index, std::move(candidates), filter, today);
}

TaskListSnapshot TaskListSnapshot::from_tasks(const WorkspaceDocument& document,
                                              const work_index::WorkspaceWorkIndex& index,
                                              std::span<const TaskId> task_ids,
                                              const std::function<bool(const TaskProfile&)>& filter,
                                              temporal::date::Date today) {
    std::vector<Candidate> candidates;
    candidates.reserve(task_ids.size());
    for (const TaskId& task_id : task_ids) {
        // The candidate points into `task_ids`, so the span's ids must stay in place until this
        // returns. Every id must be in the document. An id given twice would be listed twice, as
        // nothing here removes repeats.
        candidates.push_back(candidate(task_id, document.tasks.at(task_id)));
    }
    return sorted_and_built(document, index, std::move(candidates), filter, today);
}

TaskListSnapshot TaskListSnapshot::for_workspace(const WorkspaceDocument& document,
                                                 const work_index::WorkspaceWorkIndex& index,
                                                 temporal::date::Date today) {
    return from_document_where(
        document, index, [](const TaskProfile&) { return true; }, today);
}

TaskListSnapshot TaskListSnapshot::for_individual(const WorkspaceDocument& document,
                                                  const work_index::WorkspaceWorkIndex& index,
                                                  const IndividualId& individual,
                                                  temporal::date::Date today) {
    // The vector of ids is a temporary that lives until the call ends, long enough for the
    // candidates pointing into it.
    return from_tasks(
        document, index, task_ids_of(index.links, individual),
        [](const TaskProfile&) { return true; }, today);
}

TaskListSnapshot TaskListSnapshot::for_targets(const WorkspaceDocument& document,
                                               const work_index::WorkspaceWorkIndex& index,
                                               const std::unordered_set<IndividualId>& targets,
                                               temporal::date::Date today) {
    std::vector<TaskId> task_ids;
    // The set's own order is arbitrary, which does no harm because from_tasks sorts what is
    // collected.
    for (const IndividualId& target : targets) {
        const auto own = task_ids_of(index.links, target);
        task_ids.insert(task_ids.end(), own.begin(), own.end());
    }
    return from_tasks(
        document, index, task_ids, [](const TaskProfile&) { return true; }, today);
}

// Returns the tasks whose listed profile took the summary, so that the caller can record them as
// changed.
std::vector<TaskId> TaskListSnapshot::refresh_summary(const WorkspaceDocument& document,
                                                      const work_index::WorkspaceWorkIndex& index,
                                                      const IndividualSummary& summary) {
    std::vector<TaskId> shown;
    for (const TaskId& task_id : task_ids_of(index.links, summary.individual_id)) {
        // An id from the index that the document does not hold is passed over.
        const auto task = document.tasks.find(task_id);
        if (task == document.tasks.end()) {
            continue;
        }
        const auto listed = listed_at(*this, candidate(task_id, task->second), task_id);
        // The listed profile may still be for another individual if the task has not been
        // refreshed since its target changed; that one is left for refresh_tasks.
        if (listed && at(*listed).individual_id == summary.individual_id) {
            // The summary is no part of the sort key, so the profile can be edited where it stands
            // and the list stays sorted.
            edit(*listed).individual = summary;
            shown.push_back(task_id);
        }
    }
    return shown;
}

TasksProfile TasksProfile::from_document(const WorkspaceDocument& document,
                                         const work_index::WorkspaceWorkIndex& index,
                                         temporal::date::Date today) {
    // The record of changes starts empty, because a list just built has nothing to report.
    return {IndividualSummary::user(document),
            TaskListSnapshot::for_workspace(document, index, today),
            {}};
}

// The pointer refers into the lists and is good only until they next change. It is null for a task
// that the document does not hold or that is not listed.
const TaskProfile* TasksProfile::find(const WorkspaceDocument& document,
                                      const TaskId& task_id) const {
    const auto listed = place_of(document, task_id);
    return listed ? &tasks.at(*listed) : nullptr;
}

std::optional<TaskListSnapshot::Place> TasksProfile::place_of(const WorkspaceDocument& document,
                                                              const TaskId& task_id) const {
    const auto task = document.tasks.find(task_id);
    if (task == document.tasks.end()) {
        return std::nullopt;
    }
    // The place is worked out from the task as the document has it now, so ask only once the lists
    // have caught up with a changed due date.
    return listed_at(tasks, candidate(task_id, task->second), task_id);
}

void TasksProfile::refresh_entry_details(const WorkspaceDocument& document,
                                         const work_index::WorkspaceWorkIndex& index,
                                         std::span<const EntryId> entry_ids) {
    std::vector<TaskId> shown;
    // Edits only a journal profile that shows this very entry. The id is noted before the edit and
    // `listed` is not read after it, since editing may put a copy of the profile's chunk in place.
    const auto show = [&](TaskListSnapshot::Place place, const EntryId& entry_id,
                          const std::optional<TaskEntryProfile>& refreshed) {
        const TaskProfile& listed = tasks.at(place);
        const auto* journal = orvella::get_if<TaskProfileDetails::Journal>(&listed.details.value);
        if (journal != nullptr && journal->entry_id == entry_id) {
            shown.push_back(listed.task_id);
            orvella::get<TaskProfileDetails::Journal>(tasks.edit(place).details.value).entry =
                refreshed;
        }
    };
    for (const EntryId& entry_id : entry_ids) {
        const auto entry = document.entries.find(entry_id);
        if (entry == document.entries.end()) {
            // Gone, and with it the occurrence that would say which tasks showed it.
            for (const std::uint8_t list : {std::uint8_t{0}, std::uint8_t{1}}) {
                // The numbers are those of TaskListSnapshot::Place, 0 for due by today and 1 for
                // later. This walk over both lists is paid only for an entry that is gone.
                const auto& listed = list == 0 ? tasks.due_by_today : tasks.due_after_today;
                for (std::size_t at = 0; at < listed.size(); ++at) {
                    // An absent value clears the details; the profile's entry_id is left as it
                    // was.
                    show({list, at}, entry_id, std::nullopt);
                }
            }
            continue;
        }
        // Built once for the entry, then copied into each task that shows it.
        const auto refreshed = std::optional<TaskEntryProfile>(
            TaskEntryProfile::from_document(document, index, entry_id, entry->second));
        // Only the journal tasks of the entry's occurrence show it, each where the order of its
        // list puts it: a walk over every profile would grow with the workspace.
        for (const TaskId& task_id : index.links.journal_tasks_of(entry->second.occurrence_id)) {
            const auto task = document.tasks.find(task_id);
            if (task == document.tasks.end()) {
                continue;
            }
            if (const auto listed = listed_at(tasks, candidate(task_id, task->second), task_id)) {
                show(*listed, entry_id, refreshed);
            }
        }
    }
    // No shifts are recorded, since an entry's details do not affect where a task is listed.
    changes.record(shown, {});
}

void TasksProfile::refresh_summary(const WorkspaceDocument& document,
                                   const work_index::WorkspaceWorkIndex& index,
                                   const IndividualSummary& summary) {
    // The user's summary is kept both at the head of the profile and in the user's own tasks, so
    // both are replaced; a contact's is only in tasks.
    if (summary.individual_id == user.individual_id) {
        user = summary;
    }
    changes.record(tasks.refresh_summary(document, index, summary), {});
}

// Brings the given tasks up to date one by one: replaces, takes out or puts in each profile as the
// document now requires. Returns the individuals whose lists are affected, possibly with repeats.
// `today` must be the day the lists were split on, as it picks the list to search.
std::vector<IndividualId> TasksProfile::refresh_tasks(const WorkspaceDocument& document,
                                                      const work_index::WorkspaceWorkIndex& index,
                                                      std::span<const TaskId> task_ids,
                                                      temporal::date::Date today) {
    ListMemo memo;
    std::vector<IndividualId> touched;
    std::vector<TaskId> refreshed;
    std::vector<TaskListChanges::Shift> shifts;
    work::IdSet<TaskId> seen;
    const std::int64_t today_day = today.sys_days().time_since_epoch().count();
    for (const TaskId& task_id : task_ids) {
        // A repeated id is handled once, so it is neither built nor recorded again.
        if (!seen.insert(task_id)) {
            continue;
        }
        // The id must be in the document; tasks that have been removed from it go through
        // remove_tasks_as_were.
        const TaskDocument& task = document.tasks.at(task_id);
        const Candidate place = candidate(task_id, task);
        const bool due_by_today = place.due_day <= today_day;
        auto& list = due_by_today ? tasks.due_by_today : tasks.due_after_today;
        // This is the place for the task's present due date and kind. A listed task for which
        // either has changed must first be taken out with remove_tasks_as_were, because its old
        // profile is not found from here.
        const auto at = place_in(list, place);
        const auto list_index = static_cast<std::uint8_t>(due_by_today ? 0 : 1);
        const bool listed = at != list.size() && list[at].task_id == task_id;
        auto profile = build_profile(document, index, task_id, task, memo);
        if (listed) {
            // Read before the profile is replaced or erased. A task that went from one individual
            // to another reports both, the former here and the new one below.
            touched.push_back(list[at].individual_id);
        }
        if (profile) {
            touched.push_back(profile->individual_id);
        }
        // A task that was not listed and still has no profile changes nothing and is not recorded.
        if (listed || profile) {
            refreshed.push_back(task_id);
        }
        // A profile replaced in place keeps its key, so no shift is needed. Erasing and inserting
        // move every later profile of that list, which is why each is recorded with the list,
        // whether it was an insertion, and the index.
        if (listed && profile) {
            list.edit(at) = std::move(*profile);
        } else if (listed) {
            list.erase(at);
            shifts.push_back({list_index, false, at});
        } else if (profile) {
            list.insert(at, std::move(*profile));
            shifts.push_back({list_index, true, at});
        }
    }
    // Shifts are kept in the order they were made, because each index counts in the list as the
    // earlier ones left it.
    changes.record(refreshed, shifts);
    return touched;
}

// Takes each task as it was when listed, since its due date and kind are what find the profile.
// The document is not consulted, so this also works for tasks it no longer holds.
std::vector<IndividualId> TasksProfile::remove_tasks_as_were(
    std::span<const std::pair<TaskId, TaskDocument>> removed) {
    std::vector<IndividualId> touched;
    std::vector<TaskId> gone;
    std::vector<TaskListChanges::Shift> shifts;
    for (const auto& [task_id, task] : removed) {
        const auto place = listed_at(tasks, candidate(task_id, task), task_id);
        // A task that had no profile was never listed, so there is nothing to take out or record.
        if (!place) {
            continue;
        }
        auto& list = place->list == 0 ? tasks.due_by_today : tasks.due_after_today;
        // Copied before the erase, after which this index belongs to the next profile.
        touched.push_back(list[place->index].individual_id);
        gone.push_back(task_id);
        list.erase(place->index);
        // Removing the tasks at 4 and then 7 of one list records 4 and then 6, because the second
        // is searched for in the list already shortened by one.
        shifts.push_back({place->list, false, place->index});
    }
    changes.record(gone, shifts);
    return touched;
}

void TasksProfile::refresh_action_availability(const WorkspaceDocument& document,
                                               const work_index::WorkspaceWorkIndex& index,
                                               std::span<const ActionId> action_ids) {
    // Shared by both lists, so each action is planned once however many of its tasks are shown.
    ListMemo memo;
    std::vector<TaskId> worked_out_again;
    for (auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        // Editing copies at most the profile's chunk, which the walk reads on from.
        for (auto at = list->begin(); at != list->end(); ++at) {
            const auto* journal = orvella::get_if<TaskProfileDetails::Journal>(&at->details.value);
            // Schedule tasks have no action and are passed over. The search through `action_ids`
            // is linear for each journal task, which suits a short list of actions.
            if (journal == nullptr || std::find(action_ids.begin(), action_ids.end(),
                                                journal->action_id) == action_ids.end()) {
                continue;
            }
            const auto& worked_out = availability(document, index.links, journal->action_id, memo);
            auto& changed =
                orvella::get<TaskProfileDetails::Journal>(list->edit(at.index()).details.value);
            // Only the two verdicts are replaced; the action's own fields, the occurrence and the
            // entry stay as they were and are brought up to date by refresh_tasks.
            changed.delete_availability = worked_out.delete_availability;
            changed.end = worked_out.end;
            worked_out_again.push_back(at->task_id);
        }
    }
    // Availability is no part of the sort key, so no profile moves and no shift is recorded.
    changes.record(worked_out_again, {});
}

}  // namespace orvella::domain::profile
