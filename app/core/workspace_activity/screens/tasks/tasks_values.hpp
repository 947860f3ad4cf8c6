// The values a tasks list is filtered, scoped, searched and paged by, in the form the windows
// and the integration queries send them: the tasks screen turns them into checked filters before
// it lists anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/commands/individual.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_selection.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::profile {
// A declaration is enough here because contains_task takes this type and WorkspaceReader by
// reference; code that looks inside either one needs its full definition.
struct TaskProfile;
}  // namespace orvella::domain::profile

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::screens::tasks {

using documents::work::reaction::Sentiment;

// Numbering starts at 0 in the written order, so All is 2 here but 0 in TaskKindFilter and
// OwnerScope. A zero TasksFilter therefore means Open, not unfiltered, and a cast between these
// enums would change the meaning.
enum class TasksFilter : std::uint32_t { Open, Completed, All };
enum class TaskKindFilter : std::uint32_t { All, Schedule, Journal };
enum class OwnerScope : std::uint32_t { All, Mine, Theirs };
enum class TasksSortDirection : std::uint32_t { Ascending, Descending };

// "open", "schedule", "theirs", "descending".
std::string to_string(TasksFilter filter);
std::string to_string(TaskKindFilter filter);
std::string to_string(OwnerScope scope);
std::string to_string(TasksSortDirection direction);

// Limit and offset are separate types around the same integer, so passing one where the other is
// expected does not compile.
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
    // A limit of 0 is still Limited and does not equal Unlimited, so the absence of a limit needs
    // no reserved number.
    struct Limited {
        PaginationLimit limit;
        friend bool operator==(const Limited&, const Limited&) = default;
    };
    Variant<Unlimited, Limited> value;
    friend bool operator==(const PaginationPolicy&, const PaginationPolicy&) = default;
};

struct ListPagination {
    PaginationPolicy policy;
    // Kept beside the policy rather than inside Limited, so an unlimited list can carry an offset
    // as well.
    PaginationOffset offset;
    friend bool operator==(const ListPagination&, const ListPagination&) = default;
};

struct ListPaginationValue {
    // The flat counterpart of PaginationPolicy: a limit is either absent or a number, and 0 counts
    // as a number, not as absence.
    std::optional<std::uint64_t> limit;
    std::uint64_t offset = 0;
    friend bool operator==(const ListPaginationValue&, const ListPaginationValue&) = default;
};

// Never printed: "ListSearch([REDACTED])".
struct ListSearch {
    // Compared exactly, so "Milk" and "milk" are different searches.
    std::string value;
    friend bool operator==(const ListSearch&, const ListSearch&) = default;
};

// One item a list is narrowed to, by its identifier: the same items a list selects.
struct TasksItemFilter {
    using Task = TasksSelection::Task;
    using Occurrence = TasksSelection::Occurrence;
    using Entry = TasksSelection::Entry;
    using Action = TasksSelection::Action;
    // The aliases above make these the very types TasksSelection holds, which lets its conversion
    // hand the selected item over unchanged. A case added there but not here would stop that
    // conversion from compiling where it is used.
    Variant<Task, Occurrence, Entry, Action> value;
    friend bool operator==(const TasksItemFilter&, const TasksItemFilter&) = default;
};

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
    // Wraps a second variant, so code reading a scoped item unpacks twice: first the scope, then
    // the kind of identifier.
    struct Item {
        TasksItemFilter item;
        friend bool operator==(const Item&, const Item&) = default;
    };
    Variant<Everyone, Group, Individual, Item> value;

    // The scope stores no workspace, so the reader to look things up in comes with each call.
    bool contains_task(const domain::profile::TaskProfile& task,
                       const domain::workspace::WorkspaceReader& reader) const;

    friend bool operator==(const TasksSectionScope&, const TasksSectionScope&) = default;
};

// Each case has at least one end; a list with no date limit is expressed by leaving date_range
// empty in TasksSectionFiltersValue.
struct DateRangeFilterValue {
    struct From {
        std::string date;
        friend bool operator==(const From&, const From&) = default;
    };
    struct To {
        std::string date;
        friend bool operator==(const To&, const To&) = default;
    };
    // Both ends are plain text: this type itself does not check that they are dates or that from
    // comes before to.
    struct Between {
        std::string from;
        std::string to;
        friend bool operator==(const Between&, const Between&) = default;
    };
    Variant<From, To, Between> value;
    friend bool operator==(const DateRangeFilterValue&, const DateRangeFilterValue&) = default;
};

// A default value asks for open tasks of all kinds and owners, with no date range, sentiment,
// search or limit and an offset of 0.
struct TasksSectionFiltersValue {
    TasksFilter status = TasksFilter::Open;
    TaskKindFilter kind = TaskKindFilter::All;
    OwnerScope owner = OwnerScope::All;
    std::optional<DateRangeFilterValue> date_range;
    std::optional<Sentiment> sentiment;
    // An absent search and a present one with empty text are different values and compare unequal.
    std::optional<ListSearch> search;
    // Takes part in the comparison below, so filters that differ only in their page, say offset 0
    // and offset 20, are not equal.
    ListPaginationValue pagination;
    friend bool operator==(const TasksSectionFiltersValue&,
                           const TasksSectionFiltersValue&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

// The enumerators are repeated by hand in these lists, so a new one has to be added in both
// places.
ORVELLA_WIRE_ENUM(orvella::workspace_activity::screens::tasks::TasksFilter, "TasksFilter", Open,
                  Completed, All);
ORVELLA_WIRE_ENUM(orvella::workspace_activity::screens::tasks::TaskKindFilter, "TaskKindFilter",
                  All, Schedule, Journal);
ORVELLA_WIRE_ENUM(orvella::workspace_activity::screens::tasks::OwnerScope, "OwnerScope", All, Mine,
                  Theirs);
ORVELLA_WIRE_ENUM(orvella::workspace_activity::screens::tasks::TasksSortDirection,
                  "TasksSortDirection", Ascending, Descending);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::PaginationPolicy,
                     "PaginationPolicy", 2, unlimited, limited);
// Same case types and order as TasksSelection but different wire names: a task is taskId here and
// task there, so code that matches on the name must know which of the two it reads.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksItemFilter,
                     "TasksItemFilter", 4, taskId, occurrenceId, entryId, actionId);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksSectionScope,
                     "TasksSectionScope", 4, everyone, group, individual, item);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::DateRangeFilterValue,
                     "DateRangeFilterValue", 3, from, to, between);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::ListPagination);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::ListPaginationValue);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::ListSearch);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksItemFilter);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksSectionScope);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::DateRangeFilterValue);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::tasks::TasksSectionFiltersValue);
