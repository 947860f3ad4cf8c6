// The stack of screens of the active workspace: the root the user chose in the sidebar, the
// screens pushed on it by following links, and the one on top that is shown. It is kept in line
// with the workspace after every change. The screens it drops are freed on the release thread,
// except the list memo of a tasks screen, which the next tasks screen built lists with: it holds
// the keys of every task, which take milliseconds to free in a large workspace (and glibc folds
// the freed chunks again on the main thread's next large allocation), and which the next tasks
// screen would take as long to make again. The memo is keyed by what it derived from, so it
// serves any list of any projection.
#pragma once

#include <cstddef>
#include <memory>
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

    // The list memo of a dropped tasks screen, until a tasks screen is built; none while every
    // tasks screen built since has its own.
    std::shared_ptr<screens::tasks::TaskListMemo> kept_memo;

  private:
    // Builds a screen, a tasks screen with the kept memo.
    Screen built(const WorkspaceDestination& destination, const TasksContext& context,
                 bool default_selection);
    // Hands the screens from `count` on to the release thread, keeping a tasks screen's memo.
    void release_from(std::size_t count);
};

}  // namespace orvella::workspace_activity::navigation
