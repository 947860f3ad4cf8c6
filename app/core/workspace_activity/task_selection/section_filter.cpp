// Matching, ordering, splitting and paging the tasks of the tasks projection.
#include <algorithm>
#include <map>
#include <utility>

#include "app/core/workspace_activity/screens/tasks/filters.hpp"

namespace orvella::workspace_activity::screens::tasks {

namespace {

using domain::profile::TaskProfile;
using TaskJournal = domain::profile::TaskProfileDetails::Journal;
using documents::work::action_kind::Owner;
using task_selection::filter::contains_ignoring_case;

// The integration's actions queries test journal tasks with the action's owner and a narrower
// search, and without the sentiment.
enum class MatchPurpose { Tasks, Actions };

bool search_matches(const TaskProfile& task, const TaskJournal* journal, const std::string& search,
                    MatchPurpose purpose) {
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
    const auto& entry = journal->entry;
    return entry &&
           ((entry->observations && contains_ignoring_case(*entry->observations, search)) ||
            (entry->comments && contains_ignoring_case(*entry->comments, search)));
}

// Whether the task passes every test; the date's error ends the whole computation.
Result<bool, temporal::error::Error> task_matches(const TasksSectionFilters& filters,
                                                  const TaskProfile& task,
                                                  const domain::workspace::WorkspaceReader& reader,
                                                  const ListContext& context,
                                                  MatchPurpose purpose) {
    const auto* journal = orvella::get_if<TaskJournal>(&task.details.value);
    if (!context.scope.contains_task(task, reader)) {
        return false;
    }
    if ((journal == nullptr &&
         (filters.kind == TaskKindFilter::Journal || purpose == MatchPurpose::Actions)) ||
        (journal != nullptr && filters.kind == TaskKindFilter::Schedule)) {
        return false;
    }
    if (task.completed_at) {
        if (filters.status == TasksFilter::Open) {
            return false;
        }
    } else {
        const bool inactive_contact =
            task.individual.lifecycle == documents::people::contact::ContactLifecycle::Inactive;
        if (inactive_contact || filters.status == TasksFilter::Completed ||
            (journal != nullptr && !journal->occurrence.is_active)) {
            return false;
        }
    }
    auto date = task.date(context.time_zone);
    if (!date) {
        return Unexpected(std::move(date).error());
    }
    if ((filters.dates.from && *date < *filters.dates.from) ||
        (filters.dates.to && *date > *filters.dates.to)) {
        return false;
    }
    if (filters.owner != OwnerScope::All) {
        if (journal == nullptr) {
            if (filters.owner == OwnerScope::Theirs) {
                return false;
            }
        } else {
            const auto owner = purpose == MatchPurpose::Actions ? journal->action.owner
                                                                : journal->occurrence.owner;
            if ((owner == Owner::Mine) != (filters.owner == OwnerScope::Mine)) {
                return false;
            }
        }
    }
    if (filters.sentiment && purpose == MatchPurpose::Tasks &&
        (journal == nullptr || !journal->entry || journal->entry->sentiment != filters.sentiment)) {
        return false;
    }
    if (filters.search && !search_matches(task, journal, filters.search->value, purpose)) {
        return false;
    }
    return journal == nullptr || journal->entry.has_value();
}

TasksSectionFilters::Matches keyed_matches(const TasksSectionFilters& filters,
                                           const domain::profile::TaskListSnapshot& tasks,
                                           const domain::workspace::WorkspaceReader& reader,
                                           const ListContext& context, MatchPurpose purpose) {
    std::vector<OrderedMatch> matches;
    for (const auto* list : {&tasks.due_by_today, &tasks.due_after_today}) {
        for (const auto& task : *list) {
            auto kept = task_matches(filters, task, reader, context, purpose);
            if (!kept) {
                return Unexpected(std::move(kept).error());
            }
            if (!*kept) {
                continue;
            }
            auto key = task_selection::order::TaskOrderKey::for_task(task, context.time_zone);
            if (!key) {
                return Unexpected(std::move(key).error());
            }
            matches.push_back({std::move(*key), &task});
        }
    }
    const bool descending = context.direction == TasksSortDirection::Descending;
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
    return match.key.date > today ? Split::Upcoming : Split::Due;
}

}  // namespace

Result<bool, temporal::error::Error> TasksSectionFilters::matches(
    const domain::profile::TaskProfile& task, const domain::workspace::WorkspaceReader& reader,
    const ListContext& context) const {
    return task_matches(*this, task, reader, context, MatchPurpose::Tasks);
}

TasksSectionFilters::Matches TasksSectionFilters::ordered_matches(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    return keyed_matches(*this, tasks, reader, context, MatchPurpose::Tasks);
}

Result<TaskProfiles, temporal::error::Error> TasksSectionFilters::matching_tasks(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    return ordered_matches(tasks, reader, context).transform(profiles_of);
}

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

Result<task_selection::TaskSelection, temporal::error::Error> TasksSectionFilters::select(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
    auto matches = ordered_matches(tasks, reader, context);
    if (!matches) {
        return Unexpected(std::move(matches).error());
    }
    task_selection::TaskSelection selection;
    selection.total = matches->size();
    const auto offset =
        static_cast<std::size_t>(std::min<std::uint64_t>(pagination.offset.value, matches->size()));
    auto count = matches->size() - offset;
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

Result<TaskProfiles, temporal::error::Error> TasksSectionFilters::matching_actions(
    const domain::profile::TaskListSnapshot& tasks,
    const domain::workspace::WorkspaceReader& reader, const ListContext& context) const {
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
        auto [found, inserted] = kept.emplace(action, index);
        if (inserted) {
            continue;
        }
        // A later completion of the same action stands for it instead.
        const auto& standing = (*matches)[found->second];
        if (standing.task->completed_at && match.task->completed_at &&
            match.key.date > standing.key.date) {
            found->second = index;
        }
    }
    std::vector<std::size_t> positions;
    for (const auto& entry : kept) {
        positions.push_back(entry.second);
    }
    std::sort(positions.begin(), positions.end());
    TaskProfiles actions;
    for (const auto position : positions) {
        actions.push_back((*matches)[position].task);
    }
    return actions;
}

}  // namespace orvella::workspace_activity::screens::tasks
