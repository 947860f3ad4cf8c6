// A screen on display in the active workspace: the account, the tasks list, one task (the same
// tasks screen focused on one item), an individual or a group. Screens are built from a
// destination or a sidebar item by reading the tasks context; nothing here writes the workspace.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/core/documents/people/individual.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"

namespace orvella::workspace_activity::screens::individual {

struct IndividualDetailsScreen {
    documents::people::individual::IndividualId individual;
};

}  // namespace orvella::workspace_activity::screens::individual

namespace orvella::workspace_activity::screens::group {

struct GroupDetailsScreen {
    ContactGroup group;
};

}  // namespace orvella::workspace_activity::screens::group

namespace orvella::workspace_activity::screens {

using task_selection::context::TasksContext;

struct Screen {
    struct Account {};
    struct Tasks {
        tasks::TasksScreen screen;
    };
    struct Task {
        tasks::TasksScreen screen;
    };
    struct Individual {
        individual::IndividualDetailsScreen screen;
    };
    struct Group {
        group::GroupDetailsScreen screen;
    };
    Variant<Account, Tasks, Task, Individual, Group> value;

    // `default_selection` is true when the default selection behaviour is automatic. A tasks
    // screen built lists its tasks with `memo` when one is given.
    static Screen from_destination(const WorkspaceDestination& destination,
                                   const TasksContext& context, bool default_selection,
                                   std::shared_ptr<tasks::TaskListMemo> memo = nullptr);
    static Screen from_selection_with_default_selection(
        const HomeSelection& selection, const TasksContext& context, bool select_first,
        std::shared_ptr<tasks::TaskListMemo> memo = nullptr);

    // The tasks screen of a tasks or single-task screen.
    tasks::TasksScreen* tasks_screen();
    const tasks::TasksScreen* tasks_screen() const;

    // The request the screen's "add action" command sends, and whether it is enabled.
    std::pair<active::ActiveWorkspaceWorkflowOpen, bool> add_action(
        const domain::workspace::WorkspaceReader& reader) const;
};

// "account", "tasks", "task", "individual user", "group align".
std::string to_string(const Screen& screen);

// Whether going there would show what the destination names: a single task must still be
// listed; every other destination is always available.
bool is_available(const WorkspaceDestination& destination, const TasksContext& context);

}  // namespace orvella::workspace_activity::screens
