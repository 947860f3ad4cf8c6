// Where the user asks to go inside the active workspace, and the sidebar item that stands for
// the screens on display.
#pragma once

#include <string>

#include "app/core/documents/people/group.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::screens {

using documents::people::group::ContactGroup;

struct IndividualScreenSelection {
    struct User {
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        domain_identifiers::ContactIdValue contact_id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    Variant<User, Contact> value;
    friend bool operator==(const IndividualScreenSelection&,
                           const IndividualScreenSelection&) = default;
};

// "user", or "contact " and the identifier.
std::string to_string(const IndividualScreenSelection& selection);

struct WorkspaceDestination {
    struct Account {};
    struct Tasks {
        tasks::TasksDestination destination;
    };
    struct Task {
        tasks::TasksSelection selection;
    };
    struct Group {
        ContactGroup group;
    };
    struct Individual {
        IndividualScreenSelection selection;
    };
    Variant<Account, Tasks, Task, Group, Individual> value;
};

// "account", "tasks " and the destination's debug form, "task" (the item is not printed),
// "group align", "individual user".
std::string to_string(const WorkspaceDestination& destination);

// The sidebar item of the screens on display; never a single task.
struct HomeSelection {
    struct Account {
        friend bool operator==(const Account&, const Account&) = default;
    };
    struct Tasks {
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct Individual {
        IndividualScreenSelection selection;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    struct Group {
        ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    Variant<Account, Tasks, Individual, Group> value;
    friend bool operator==(const HomeSelection&, const HomeSelection&) = default;
};

}  // namespace orvella::workspace_activity::screens
