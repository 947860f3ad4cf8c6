// The stack of screens of the active workspace: the root the user chose in the sidebar, the
// screens pushed on it by following links, and the one on top that is shown. It is kept in line
// with the workspace after every change. The screens it drops are freed on the release thread: a
// tasks screen holds the keys of every task of its list, which take milliseconds to free in a large
// workspace.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/core/workspace_activity/screens/navigation/screen.hpp"

namespace orvella::workspace_activity::navigation {

using screens::HomeSelection;
using screens::Screen;
using screens::WorkspaceDestination;
using task_selection::context::TasksContext;

struct NavigationState {
    // Root first, the screen on display last; may be empty.
    std::vector<Screen> screens;

    void select_root(const WorkspaceDestination& destination, const TasksContext& context,
                     bool default_selection);
    void push(const WorkspaceDestination& destination, const TasksContext& context,
              bool default_selection);
    void pop();
    // Keeps the first `count` screens; a count beyond the stack changes nothing.
    void pop_to(std::size_t count);

    // The sidebar item of the nearest screen that is not a single task.
    std::optional<HomeSelection> home_selection() const;

    // Refreshes the tasks screens, drops the screens of deleted contacts and, under the
    // automatic behaviour, puts the tasks home back on an empty stack. True when anything
    // changed.
    bool reconcile(const TasksContext& context, bool default_selection);

    Screen* top() { return screens.empty() ? nullptr : &screens.back(); }
    const Screen* top() const { return screens.empty() ? nullptr : &screens.back(); }
};

}  // namespace orvella::workspace_activity::navigation
