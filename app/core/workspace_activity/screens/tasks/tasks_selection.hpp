// One item of the tasks list by its identifier: what a list selects and where a link opens a
// single task. A list's item filter names items by the same cases.
#pragma once

#include <concepts>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::workspace_activity::screens::tasks {

struct TasksItemFilter;

struct TasksSelection {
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

    // The filter that narrows a list to the selected item. A template, so the filter's type need
    // only be complete where a selection is converted.
    template <std::same_as<TasksItemFilter> Filter>
    operator Filter() const {  // NOLINT(google-explicit-constructor)
        return orvella::visit(
            [](const auto& item) { return Filter{decltype(Filter::value)(item)}; }, value);
    }

    friend bool operator==(const TasksSelection&, const TasksSelection&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::tasks::TasksSelection, "TasksSelection",
                     4, task, occurrence, entry, action);
