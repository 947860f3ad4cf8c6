// Matching, ordering, splitting and paging the tasks of the tasks projection.
#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "app/core/workspace_activity/task_selection/text_search.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

using domain::profile::TaskProfile;
using TaskJournal = domain::profile::TaskProfileDetails::Journal;
using documents::work::action_kind::Owner;
using task_selection::filter::contains_ignoring_case;

// The integration's actions queries test journal tasks with the action's owner and a narrower
// search, and without the sentiment.
enum class MatchPurpose { Tasks, Actions };

// Tests the cheapest and most general text first, the individual's name, and goes on to the
// journal's texts only when that fails. The search text is matched as one piece within a single
// field, never across two.
bool search_matches(const TaskProfile& task, const TaskJournal* journal, const std::string& search,
                    MatchPurpose purpose) {
    // Reads the journal unchecked: task_matches drops schedule tasks for this purpose before it
    // gets here. A hit only in the occurrence's name or the entry's texts does not count.
    if (purpose == MatchPurpose::Actions) {
        return contains_ignoring_case(journal->action.name, search) ||
               contains_ignoring_case(task.individual.display_name, search);
    }
    if (contains_ignoring_case(task.individual.display_name, search)) {
        return true;
    }
    if (journal == nullptr) {
        return false;
    }
    if (contains_ignoring_case(journal->action.name, search) ||
        contains_ignoring_case(journal->occurrence.name, search)) {
        return true;
    }
    // The entry and each of its two texts may be absent; an absent one is no match.
    const auto& entry = journal->entry;
    return entry &&
           ((entry->observations && contains_ignoring_case(*entry->observations, search)) ||
            (entry->comments && contains_ignoring_case(*entry->comments, search)));
}

// Whether the scope takes the task: a group is told by the facts, without reading the profile.
bool in_scope(const TasksSectionScope& scope, const TaskFilterFacts& facts, const TaskProfile& task,
              const domain::workspace::WorkspaceReader& reader) {
    // The facts must have been taken from this same task, since the group is read from them and
    // not from the task.
    if (const auto* group = orvella::get_if<TasksSectionScope::Group>(&scope.value)) {
        return facts.group == group->group;
    }
    return scope.contains_task(task, reader);
}

// Whether the task passes every test; the date's error ends the whole computation.
Result<bool, temporal::error::Error> task_matches(const TasksSectionFilters& filters,
                                                  const TaskFilterFacts& facts,
                                                  const TaskProfile& task,
                                                  const domain::workspace::WorkspaceReader& reader,
                                                  const ListContext& context,
                                                  MatchPurpose purpose) {
    if (!in_scope(context.scope, facts, task, reader)) {
        return false;
    }
    // The Actions purpose drops schedule tasks whatever the kind filter says, which lets
    // search_matches and matching_actions rely on a journal being there.
    if ((!facts.journal &&
         (filters.kind == TaskKindFilter::Journal || purpose == MatchPurpose::Actions)) ||
        (facts.journal && filters.kind == TaskKindFilter::Schedule)) {
        return false;
    }
    // Completed tasks are refused only by the Open filter, so they stay listed when the contact or
    // the occurrence has since become inactive. An open task needs an active contact and, if it is
    // a journal task, an active occurrence.
    if (facts.completed) {
        if (filters.status == TasksFilter::Open) {
            return false;
        }
    } else if (facts.inactive_contact || filters.status == TasksFilter::Completed ||
               (facts.journal && !facts.active_occurrence)) {
        return false;
    }
    // The facts keep no error, only an empty date, so the date is computed again to fetch it. That
    // needs facts made with the same time zone, as error() is valid only if this second call fails
    // too. Tasks refused above never raise their date error.
    if (!facts.date) {
        return Unexpected(task.date(context.time_zone).error());
    }
    // Both bounds are inclusive and a missing one is open: from 3 May to 5 May keeps tasks of the
    // 3rd and the 5th.
    if ((filters.dates.from && *facts.date < *filters.dates.from) ||
        (filters.dates.to && *facts.date > *filters.dates.to)) {
        return false;
    }
    if (filters.owner != OwnerScope::All) {
        // Schedule tasks have no owner to compare and count as the user's own: kept under Mine,
        // dropped under Theirs.
        if (!facts.journal) {
            if (filters.owner == OwnerScope::Theirs) {
                return false;
            }
        } else {
            const auto owner =
                purpose == MatchPurpose::Actions ? facts.action_owner : facts.occurrence_owner;
            // All is excluded above, so the two sides agree or the task is dropped. With the
            // filter at Theirs, an owner of Mine gives true against false and is refused; any
            // other owner gives false on both sides and passes.
            if ((owner == Owner::Mine) != (filters.owner == OwnerScope::Mine)) {
                return false;
            }
        }
    }
    // An entry without a sentiment fails too, because an empty optional differs from the one asked
    // for.
    if (filters.sentiment && purpose == MatchPurpose::Tasks &&
        (!facts.has_entry || facts.sentiment != filters.sentiment)) {
        return false;
    }
    // The text search comes after the tests on plain facts because it is the costliest.
    if (filters.search && !search_matches(task, orvella::get_if<TaskJournal>(&task.details.value),
                                          filters.search->value, purpose)) {
        return false;
    }
    // A journal task without an entry is refused even when it passed every filter, for both
    // purposes.
    return !facts.journal || facts.has_entry;
}

// Shared by the task and the action queries. The matches point into the snapshot's lists, so the
// snapshot must outlive them and stay unmodified.
TasksSectionFilters::Matches keyed_matches(const TasksSectionFilters& filters,
                                           const domain::profile::TaskListSnapshot& tasks,
                                           const domain::workspace::WorkspaceReader& reader,
                                           const ListContext& context, MatchPurpose purpose) {
    std::vector<OrderedMatch> matches;
    for (const auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        for (const auto& task : *list) {
            auto kept = task_matches(filters, TaskFilterFacts::of(task, context.time_zone), task,
                                     reader, context, purpose);
            if (!kept) {
                return Unexpected(std::move(kept).error());
            }
            if (!*kept) {
                continue;
            }
            // Keys copy strings, so they are built only for tasks that were kept, and once each
            // instead of at every comparison of the sort.
            auto key = task_selection::order::TaskOrderKey::for_task(task, context.time_zone);
            if (!key) {
                return Unexpected(std::move(key).error());
            }
            matches.push_back({std::move(*key), &task});
        }
    }
    const bool descending = context.direction == TasksSortDirection::Descending;
    // Tasks that compare equal keep the order they were collected in, those due by today first.
    std::stable_sort(matches.begin(), matches.end(), [descending](const auto& a, const auto& b) {
        return task_selection::order::compare(a.key, a.task->completed_at.has_value(), b.key,
                                              b.task->completed_at.has_value(), descending) < 0;
    });
    return matches;
}

TaskProfiles profiles_of(const std::vector<OrderedMatch>& matches) {
    TaskProfiles profiles;
    profiles.reserve(matches.size());
    for (const auto& match : matches) {
        profiles.push_back(match.task);
    }
    return profiles;
}

// A completed task is completed; an open one dated after today upcoming; any other due.
enum class Split { Due, Upcoming, Completed };

Split split_of(const OrderedMatch& match, temporal::date::Date today) {
    if (match.task->completed_at) {
        return Split::Completed;
    }
    // A task dated today is due; upcoming starts tomorrow.
    return match.key.date > today ? Split::Upcoming : Split::Due;
}

}  // namespace

// Gathers what the filters test so that a task can be refused without reading its profile again.
// The journal fields keep their defaults for a schedule task, so `journal` has to be checked
// before they are used.
TaskFilterFacts TaskFilterFacts::of(const TaskProfile& task,
                                    const temporal::timezone::Timezone& time_zone) {
    const auto* journal = orvella::get_if<TaskJournal>(&task.details.value);
    auto date = task.date(time_zone);
    TaskFilterFacts facts;
    // The error is dropped here; task_matches recovers it from the task if the date turns out to
    // be needed.
    facts.date = date ? std::optional(*date) : std::nullopt;
    facts.group = task.individual.group;
    facts.journal = journal != nullptr;
    facts.completed = task.completed_at.has_value();
    facts.inactive_contact =
        task.individual.lifecycle == documents::people::contact::ContactLifecycle::Inactive;
    if (journal != nullptr) {
        facts.occurrence_owner = journal->occurrence.owner;
        facts.action_owner = journal->action.owner;
        facts.active_occurrence = journal->occurrence.is_active;
        facts.has_entry = journal->entry.has_value();
        facts.sentiment = journal->entry ? journal->entry->sentiment : std::nullopt;
    }
    return facts;
}

Result<bool, temporal::error::Error> TasksSectionFilters::matches(
    const TaskFilterFacts& facts, const domain::profile::TaskProfile& task,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    return task_matches(*this, facts, task, reader, context, MatchPurpose::Tasks);
}

// True when every task these filters match is also matched by the wider ones, judged by the search
// alone. A missing search counts as empty: "anna" narrows "an" and also narrows no search at all.
bool TasksSectionFilters::narrows(const TasksSectionFilters& wider) const {
    const auto text = [](const TasksSectionFilters& filters) {
        return filters.search ? std::string_view(filters.search->value) : std::string_view();
    };
    // Taking over the other search makes equality compare everything but the search, so a
    // difference in any other compared filter gives false.
    auto same_search = *this;
    same_search.search = wider.search;
    return same_search == wider && task_selection::filter::narrows_search(text(*this), text(wider));
}

// Tests the search and no other filter, so it suits only tasks already known to pass the rest.
bool TasksSectionFilters::matches_search(const TaskProfile& task) const {
    return !search || search_matches(task, orvella::get_if<TaskJournal>(&task.details.value),
                                     search->value, MatchPurpose::Tasks);
}

// Only hints to the processor: results are the same without it. It computes addresses inside the
// profile and reads nothing from it, so it can run well before the task is tested.
void TasksSectionFilters::prefetch_search_profile(const TaskProfile& task) {
    // The details' case is told after their storage.
    __builtin_prefetch(reinterpret_cast<const char*>(&task.details + 1) - 1);
    __builtin_prefetch(&task.individual.display_name);
}

// Unlike the step before, this reads the name's data pointer and the details' case. Called after
// prefetch_search_profile has had time to take effect, it finds them in the cache; called first,
// it waits for them itself.
void TasksSectionFilters::prefetch_search_texts(const TaskProfile& task) {
    __builtin_prefetch(task.individual.display_name.data());
    const auto* journal = orvella::get_if<TaskJournal>(&task.details.value);
    if (journal == nullptr) {
        return;
    }
    __builtin_prefetch(&journal->action.name);
    __builtin_prefetch(&journal->occurrence.name);
    // Where the entry's texts begin, without reading whether it has one.
    __builtin_prefetch(&journal->entry);
}

TasksSectionFilters::Matches TasksSectionFilters::ordered_matches(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    return keyed_matches(*this, tasks, reader, context, MatchPurpose::Tasks);
}

Result<TaskProfiles, temporal::error::Error> TasksSectionFilters::matching_tasks(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    // A date error passes through transform untouched, so one bad date gives an error and not a
    // shorter list.
    return ordered_matches(tasks, reader, context).transform(profiles_of);
}

// Counts the whole filtered list; the pagination is not applied, so the counts may exceed what
// select returns.
Result<SectionCounts, temporal::error::Error> TasksSectionFilters::section_counts(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    return ordered_matches(tasks, reader, context).transform([&context](const auto& matches) {
        SectionCounts counts;
        for (const auto& match : matches) {
            switch (split_of(match, context.today)) {
                case Split::Due:
                    ++counts.due;
                    break;
                case Split::Upcoming:
                    ++counts.upcoming;
                    break;
                case Split::Completed:
                    ++counts.completed;
                    break;
            }
        }
        return counts;
    });
}

// Pages the sorted list as a whole and only then splits the page, so the limit holds for the three
// sections together and one of them may be empty on a given page.
Result<task_selection::TaskSelection, temporal::error::Error> TasksSectionFilters::select(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    auto matches = ordered_matches(tasks, reader, context);
    if (!matches) {
        return Unexpected(std::move(matches).error());
    }
    task_selection::TaskSelection selection;
    // Taken before paging, so it tells the number of all matches.
    selection.total = matches->size();
    // An offset past the end is cut to the size, giving an empty page and not an overrun. The
    // minimum is taken in 64 bits, before the cast can shorten a large value.
    const auto offset =
        static_cast<std::size_t>(std::min<std::uint64_t>(pagination.offset.value, matches->size()));
    auto count = matches->size() - offset;
    // Without a limit the page runs to the end. With 10 matches, offset 8 and limit 5, the count
    // is min(5, 2) = 2 and the loop covers positions 8 and 9.
    if (const auto* limited =
            orvella::get_if<PaginationPolicy::Limited>(&pagination.policy.value)) {
        count = static_cast<std::size_t>(std::min<std::uint64_t>(limited->limit.value, count));
    }
    const auto end = offset + count;
    for (auto index = offset; index < end; ++index) {
        const auto& match = (*matches)[index];
        switch (split_of(match, context.today)) {
            case Split::Due:
                selection.due.push_back(match.task);
                break;
            case Split::Upcoming:
                selection.upcoming.push_back(match.task);
                break;
            case Split::Completed:
                selection.completed.push_back(match.task);
                break;
        }
    }
    return selection;
}

// Reduces the matching journal tasks to one per action, in list order. The sentiment and the
// pagination play no part.
Result<TaskProfiles, temporal::error::Error> TasksSectionFilters::matching_actions(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    // Schedule tasks carry no action, so the answer is empty without going through the tasks or
    // meeting a date error.
    if (kind == TaskKindFilter::Schedule) {
        return TaskProfiles{};
    }
    auto matches = keyed_matches(*this, tasks, reader, context, MatchPurpose::Actions);
    if (!matches) {
        return Unexpected(std::move(matches).error());
    }
    // Per action: the position in the sorted list of the task that stands for it.
    std::map<documents::id::ActionId, std::size_t> kept;
    for (std::size_t index = 0; index < matches->size(); ++index) {
        const auto& match = (*matches)[index];
        const auto& action = orvella::get<TaskJournal>(match.task->details.value).action_id;
        // An action already present keeps its position. Open tasks sort first, so the first open
        // task of an action stands for it and no completed one replaces it.
        auto [found, inserted] = kept.emplace(action, index);
        if (inserted) {
            continue;
        }
        // A later completion of the same action stands for it instead.
        const auto& standing = (*matches)[found->second];
        // In ascending order, completed tasks of 1 May and 3 May move the choice to the second; in
        // descending order the 3 May task comes first and stays. Equal dates keep the earlier
        // position.
        if (standing.task->completed_at && match.task->completed_at &&
            match.key.date > standing.key.date) {
            found->second = index;
        }
    }
    std::vector<std::size_t> positions;
    for (const auto& entry : kept) {
        positions.push_back(entry.second);
    }
    // The map runs in order of action id, so positions come out mixed, such as 4 then 1; sorting
    // them restores the list's order.
    std::sort(positions.begin(), positions.end());
    TaskProfiles actions;
    for (const auto position : positions) {
        actions.push_back((*matches)[position].task);
    }
    return actions;
}

}  // namespace orvella::workspace_activity::screens::tasks
