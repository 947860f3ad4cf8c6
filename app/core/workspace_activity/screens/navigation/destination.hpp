// Where the user asks to go inside the active workspace, and the sidebar item that stands for
// the screens on display.
#pragma once

#include <string>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_destination.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::screens {

using documents::people::group::ContactGroup;

// Names a person's screen without holding the person. The contact is kept by identifier only, so a
// selection can outlive the contact it names; Screen looks the contact up when it builds the
// screen and shows a tasks screen if that fails.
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

// A request and not yet a screen: Screen::from_destination turns it into one, and NavigationState
// puts the result on its stack.
struct WorkspaceDestination {
    struct Account {
        friend bool operator==(const Account&, const Account&) = default;
    };
    struct Tasks {
        tasks::TasksDestination destination;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    // Carries the item alone, with no filters. The screen built for it uses the widest scope,
    // status and owner, so that those filters do not hide the item.
    struct Task {
        tasks::TasksSelection selection;
        friend bool operator==(const Task&, const Task&) = default;
    };
    struct Group {
        ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    struct Individual {
        IndividualScreenSelection selection;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    // The names given to ORVELLA_WIRE_VARIANT at the end of the file follow this order and number
    // five; a case added or moved here has to be matched there.
    Variant<Account, Tasks, Task, Group, Individual> value;
    friend bool operator==(const WorkspaceDestination&, const WorkspaceDestination&) = default;
};

// "account", "tasks " and the destination's debug form, "task" (the item is not printed),
// "group align", "individual user".
std::string to_string(const WorkspaceDestination& destination);

// The sidebar item of the screens on display; never a single task.
struct HomeSelection {
    struct Account {
        friend bool operator==(const Account&, const Account&) = default;
    };
    // Holds no destination, unlike the Tasks case above, so tasks screens with different filters
    // all stand for the same sidebar item.
    struct Tasks {
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    // The user and each contact are separate items, told apart by the selection.
    struct Individual {
        IndividualScreenSelection selection;
        friend bool operator==(const Individual&, const Individual&) = default;
    };
    struct Group {
        ContactGroup group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    // Individual comes before Group here, the reverse of WorkspaceDestination, so the position of
    // a case must not be carried from one variant to the other.
    Variant<Account, Tasks, Individual, Group> value;
    friend bool operator==(const HomeSelection&, const HomeSelection&) = default;
};

}  // namespace orvella::workspace_activity::screens

// The count and the names mirror the cases of the variant, User first and Contact second.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::IndividualScreenSelection,
                     "IndividualScreenSelection", 2, user, contact);
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::screens::WorkspaceDestination,
                     "WorkspaceDestination", 5, account, tasks, task, group, individual);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::screens::WorkspaceDestination);
