// Which tasks a list shows: the scope and filters of a tasks section (or of an integration
// query), validated from the form the shell and clients send, and the operations that match,
// order, count, split and page the tasks of the tasks projection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "app/core/workspace_activity/task_selection/order.hpp"

namespace orvella::workspace_activity::screens::tasks {

// Inclusive bounds; an absent bound is open.
struct DateRangeFilter {
    std::optional<temporal::date::Date> from;
    std::optional<temporal::date::Date> to;

    // Refuses "invalid filter date", "filter dates must use YYYY-MM-DD" or "filter start date
    // must not follow its end date".
    static Result<DateRangeFilter, std::string> try_from(const DateRangeFilterValue& value);
    std::optional<DateRangeFilterValue> to_value() const;

    friend bool operator==(const DateRangeFilter&, const DateRangeFilter&) = default;
};

// What a list is computed in: the scope to test, the direction, the day and the zone.
struct ListContext {
    const TasksSectionScope& scope;
    TasksSortDirection direction = TasksSortDirection::Ascending;
    temporal::date::Date today;
    const temporal::timezone::Timezone& time_zone;
};

using TaskProfiles = std::vector<const domain::profile::TaskProfile*>;

struct OrderedMatch {
    task_selection::order::TaskOrderKey key;
    const domain::profile::TaskProfile* task;
};

// What the filters read of a task besides its texts and its individual's identity, laid out so
// that a kept list tests its tasks without reading their profiles.
struct TaskFilterFacts {
    // None when the task's date cannot be placed in the zone.
    std::optional<temporal::date::Date> date;
    // The journal entry's.
    std::optional<Sentiment> sentiment;
    std::optional<documents::people::group::ContactGroup> group;
    documents::work::action_kind::Owner occurrence_owner =
        documents::work::action_kind::Owner::Mine;
    documents::work::action_kind::Owner action_owner = documents::work::action_kind::Owner::Mine;
    bool journal = false;
    bool completed = false;
    bool inactive_contact = false;
    bool active_occurrence = false;
    bool has_entry = false;

    static TaskFilterFacts of(const domain::profile::TaskProfile& task,
                              const temporal::timezone::Timezone& time_zone);
};

struct SectionCounts {
    std::size_t due = 0;
    std::size_t upcoming = 0;
    std::size_t completed = 0;
    friend bool operator==(const SectionCounts&, const SectionCounts&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::workspace_activity::task_selection {

// One page of a list, split by date, with the number of matches before paging.
struct TaskSelection {
    screens::tasks::TaskProfiles due;
    screens::tasks::TaskProfiles upcoming;
    screens::tasks::TaskProfiles completed;
    std::size_t total = 0;
};

}  // namespace orvella::workspace_activity::task_selection

namespace orvella::workspace_activity::screens::tasks {

struct TasksSectionFilters {
    TasksFilter status = TasksFilter::Open;
    TaskKindFilter kind = TaskKindFilter::All;
    OwnerScope owner = OwnerScope::All;
    DateRangeFilter dates;
    std::optional<Sentiment> sentiment;
    std::optional<ListSearch> search;
    ListPagination pagination;

    // Nothing of the value is taken when its date range is refused.
    static Result<TasksSectionFilters, std::string> try_from(const TasksSectionFiltersValue& value);

    // Whether one task, with its facts, passes every filter and the scope; the date's error when
    // it cannot be placed in the zone. The profile is read only for what the facts do not tell.
    Result<bool, temporal::error::Error> matches(const TaskFilterFacts& facts,
                                                 const domain::profile::TaskProfile& task,
                                                 const domain::workspace::WorkspaceReader& reader,
                                                 const ListContext& context) const;

    // Whether every task these filters keep, `wider` keeps too, told without reading a task: the
    // same filters but for a search that narrows wider's.
    bool narrows(const TasksSectionFilters& wider) const;
    // Whether the task holds the search, every other filter aside (any task without a search):
    // all that a task `wider` keeps needs testing when these filters narrow it.
    bool matches_search(const domain::profile::TaskProfile& task) const;
    // Ask the memory for what a search reads of a task, without waiting for it, so a walk over
    // tasks that lie far apart waits for several at once: the lines of the profile that tell its
    // case and hold the person's name first, then, some tasks later when those are in, the
    // name's text and the lines of the journal's texts (short ones lie in the profile itself).
    static void prefetch_search_profile(const domain::profile::TaskProfile& task);
    static void prefetch_search_texts(const domain::profile::TaskProfile& task);

    using Matches = Result<std::vector<OrderedMatch>, temporal::error::Error>;
    // Every matching task of the projection's two lists with its key, sorted stably.
    Matches ordered_matches(const domain::profile::TaskListSnapshot& tasks,
                            const domain::workspace::WorkspaceReader& reader,
                            const ListContext& context) const;
    Result<TaskProfiles, temporal::error::Error> matching_tasks(
        const domain::profile::TaskListSnapshot& tasks,
        const domain::workspace::WorkspaceReader& reader, const ListContext& context) const;
    Result<SectionCounts, temporal::error::Error> section_counts(
        const domain::profile::TaskListSnapshot& tasks,
        const domain::workspace::WorkspaceReader& reader, const ListContext& context) const;
    // The page the pagination asks for, split into due, upcoming and completed.
    Result<task_selection::TaskSelection, temporal::error::Error> select(
        const domain::profile::TaskListSnapshot& tasks,
        const domain::workspace::WorkspaceReader& reader, const ListContext& context) const;
    // One journal task per action among the matching ones.
    Result<TaskProfiles, temporal::error::Error> matching_actions(
        const domain::profile::TaskListSnapshot& tasks,
        const domain::workspace::WorkspaceReader& reader, const ListContext& context) const;

    friend bool operator==(const TasksSectionFilters&, const TasksSectionFilters&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::workspace_activity::task_selection::scope {

// An item's id read once, for testing many tasks against it: whether the item names a task by
// its own id or (for a journal task) its occurrence, entry or action.
class NamedItem {
  public:
    explicit NamedItem(const screens::tasks::TasksItemFilter& item);

    bool names(const domain::profile::TaskProfile& task) const;

  private:
    Variant<documents::id::TaskId, documents::id::OccurrenceId, documents::id::EntryId,
            documents::id::ActionId>
        id_;
};

bool selection_names_task(const screens::tasks::TasksItemFilter& item,
                          const domain::profile::TaskProfile& task);

}  // namespace orvella::workspace_activity::task_selection::scope
