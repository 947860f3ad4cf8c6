// The fourteen reads the integration API answers from the open workspace, the filter of its four
// work lists, and why a read was not answered.
#pragma once

#include <cstdint>

#include "app/core/documents/people/group.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts_event.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::integration::query {

namespace tasks {

// Whose work and which of it: the tasks screen's scope and filter values.
struct TasksQuery {
    // Travels apart from the filters: `matches` puts it in the list context, while the filters
    // decide which tasks pass.
    workspace_activity::screens::tasks::TasksSectionScope scope;
    // The unchecked form, pagination included. It is turned into working filters when the query is
    // read, so a request can be well formed here and still be answered with `InvalidFilters`.
    workspace_activity::screens::tasks::TasksSectionFiltersValue filters;
    friend bool operator==(const TasksQuery&, const TasksQuery&) = default;
};

}  // namespace tasks

// Holds exactly one read at a time in `value`. Reads that need no input are empty structs, and
// each alternative defines its own equality so that whole requests can be compared.
struct QueryRequest {
    struct User {
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        domain_identifiers::ContactIdValue id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Contacts {
        workspace_activity::activity::SidebarContactsFilter filter;
        friend bool operator==(const Contacts&, const Contacts&) = default;
    };
    struct Group {
        // Starts at Align, so a default-built request names a definite group.
        documents::people::group::ContactGroup group =
            documents::people::group::ContactGroup::Align;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Groups {
        friend bool operator==(const Groups&, const Groups&) = default;
    };
    struct Task {
        domain_identifiers::TaskIdValue id;
        friend bool operator==(const Task&, const Task&) = default;
    };
    // Respects the kind set in the filters, unlike the occurrence, action and entry lists, which
    // override it with journal tasks.
    struct Tasks {
        tasks::TasksQuery query;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct Occurrence {
        domain_identifiers::OccurrenceIdValue id;
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };
    struct Occurrences {
        tasks::TasksQuery query;
        friend bool operator==(const Occurrences&, const Occurrences&) = default;
    };
    struct Action {
        domain_identifiers::ActionIdValue id;
        friend bool operator==(const Action&, const Action&) = default;
    };
    struct Actions {
        tasks::TasksQuery query;
        friend bool operator==(const Actions&, const Actions&) = default;
    };
    struct Entry {
        domain_identifiers::EntryIdValue id;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Entries {
        tasks::TasksQuery query;
        friend bool operator==(const Entries&, const Entries&) = default;
    };
    struct Overview {
        friend bool operator==(const Overview&, const Overview&) = default;
    };
    // A new alternative also needs its name, in the same position, in the wire list below.
    Variant<User, Contact, Contacts, Group, Groups, Task, Tasks, Occurrence, Occurrences, Action,
            Actions, Entry, Entries, Overview>
        value;
    friend bool operator==(const QueryRequest&, const QueryRequest&) = default;
};

// `NotFound` answers a read by id that yields nothing, `InvalidFilters` a list query whose filters
// cannot be converted, and `CalendarOutOfRange` a date the calendar cannot express. An empty list
// is none of these: it is an ordinary page with a total of 0.
enum class QueryFailure : std::uint32_t { NotFound, InvalidFilters, CalendarOutOfRange };

}  // namespace orvella::integration::query

// The 14 counts the names that follow, which stand in the order of the alternatives in `value`.
// Change the count, the names and the alternatives together.
ORVELLA_WIRE_VARIANT(orvella::integration::query::QueryRequest, "QueryRequest", 14, user, contact,
                     contacts, group, groups, task, tasks, occurrence, occurrences, action, actions,
                     entry, entries, overview);
// Lists every enumerator, so a new failure must be added here as well.
ORVELLA_WIRE_ENUM(orvella::integration::query::QueryFailure, "QueryFailure", NotFound,
                  InvalidFilters, CalendarOutOfRange);
ORVELLA_WIRE_DECLARE(orvella::integration::query::tasks::TasksQuery);
ORVELLA_WIRE_DECLARE(orvella::integration::query::QueryRequest);
ORVELLA_WIRE_DECLARE(orvella::integration::query::QueryFailure);
