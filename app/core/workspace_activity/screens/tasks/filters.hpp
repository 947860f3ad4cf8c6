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
#include "app/core/workspace_activity/task_selection/order.hpp"

namespace orvella::workspace_activity::screens::tasks {

using documents::work::reaction::Sentiment;

enum class TasksFilter { Open, Completed, All };
enum class TaskKindFilter { All, Schedule, Journal };
enum class OwnerScope { All, Mine, Theirs };
enum class TasksSortDirection { Ascending, Descending };

// "open", "schedule", "theirs", "descending".
std::string to_string(TasksFilter filter);
std::string to_string(TaskKindFilter filter);
std::string to_string(OwnerScope scope);
std::string to_string(TasksSortDirection direction);

struct PaginationLimit {
    std::uint64_t value = 0;
    friend bool operator==(const PaginationLimit&, const PaginationLimit&) = default;
};
struct PaginationOffset {
    std::uint64_t value = 0;
    friend bool operator==(const PaginationOffset&, const PaginationOffset&) = default;
};

struct PaginationPolicy {
    struct Unlimited {
        friend bool operator==(const Unlimited&, const Unlimited&) = default;
    };
    struct Limited {
        PaginationLimit limit;
        friend bool operator==(const Limited&, const Limited&) = default;
    };
    Variant<Unlimited, Limited> value;
    friend bool operator==(const PaginationPolicy&, const PaginationPolicy&) = default;
};

struct ListPagination {
    PaginationPolicy policy;
    PaginationOffset offset;
    friend bool operator==(const ListPagination&, const ListPagination&) = default;
};

struct ListPaginationValue {
    std::optional<std::uint64_t> limit;
    std::uint64_t offset = 0;
    friend bool operator==(const ListPaginationValue&, const ListPaginationValue&) = default;
};

// Never printed: "ListSearch([REDACTED])".
struct ListSearch {
    std::string value;
    friend bool operator==(const ListSearch&, const ListSearch&) = default;
};

// One item a list is narrowed to, or selected, by its identifier.
struct TasksItemFilter {
    struct Task {
        domain_identifiers::TaskIdValue id;
        friend bool operator==(const Task&, const Task&) = default;
    };
    struct Occurrence {
        domain_identifiers::OccurrenceIdValue id;
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };
    struct Entry {
        domain_identifiers::EntryIdValue id;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Action {
        domain_identifiers::ActionIdValue id;
        friend bool operator==(const Action&, const Action&) = default;
    };
    Variant<Task, Occurrence, Entry, Action> value;
    friend bool operator==(const TasksItemFilter&, const TasksItemFilter&) = default;
};

// The selected item of a list names items the same way.
using TasksSelection = TasksItemFilter;

// "task …", "occurrence …", "entry …", "action …".
std::string to_string(const TasksItemFilter& item);

struct TasksSectionScope {
    struct Everyone {
        friend bool operator==(const Everyone&, const Everyone&) = default;
    };
    struct Group {
        documents::people::group::ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Individual {
        orvella::commands::individual::IndividualTarget target;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    struct Item {
        TasksItemFilter item;
        friend bool operator==(const Item&, const Item&) = default;
    };
    Variant<Everyone, Group, Individual, Item> value;

    bool contains_task(const domain::profile::TaskProfile& task,
                       const domain::workspace::WorkspaceReader& reader) const;

    friend bool operator==(const TasksSectionScope&, const TasksSectionScope&) = default;
};

struct DateRangeFilterValue {
    struct From {
        std::string date;
        friend bool operator==(const From&, const From&) = default;
    };
    struct To {
        std::string date;
        friend bool operator==(const To&, const To&) = default;
    };
    struct Between {
        std::string from;
        std::string to;
        friend bool operator==(const Between&, const Between&) = default;
    };
    Variant<From, To, Between> value;
    friend bool operator==(const DateRangeFilterValue&, const DateRangeFilterValue&) = default;
};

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

struct TasksSectionFiltersValue {
    TasksFilter status = TasksFilter::Open;
    TaskKindFilter kind = TaskKindFilter::All;
    OwnerScope owner = OwnerScope::All;
    std::optional<DateRangeFilterValue> date_range;
    std::optional<Sentiment> sentiment;
    std::optional<ListSearch> search;
    ListPaginationValue pagination;
    friend bool operator==(const TasksSectionFiltersValue&,
                           const TasksSectionFiltersValue&) = default;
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

    // Whether one task passes every filter and the scope; the date's error when it cannot be
    // placed in the zone.
    Result<bool, temporal::error::Error> matches(const domain::profile::TaskProfile& task,
                                                 const domain::workspace::WorkspaceReader& reader,
                                                 const ListContext& context) const;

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

// Whether the item names the task: its own id, or (for a journal task) its occurrence, entry or
// action.
bool selection_names_task(const screens::tasks::TasksItemFilter& item,
                          const domain::profile::TaskProfile& task);

}  // namespace orvella::workspace_activity::task_selection::scope
