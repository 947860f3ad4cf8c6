// The task menu: the commands of the task or action the tasks screen shows, handed over whole
// from the tasks screen's details.
#pragma once

#include <optional>
#include <string>

#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::commands {

using authenticated::active::ready::task_summaries::action_details::ActionDetailsViewModel;
using authenticated::active::ready::task_summaries::task_details::TaskDetailsViewModel;

struct TaskCommandsViewModel {
    std::string title;
    // The shell draws the task's menu when present, else the action's.
    std::optional<TaskDetailsViewModel> task_details;
    std::optional<ActionDetailsViewModel> action_details;
    friend bool operator==(const TaskCommandsViewModel&, const TaskCommandsViewModel&) = default;
};

}  // namespace orvella::view::commands

ORVELLA_WIRE_DECLARE(orvella::view::commands::TaskCommandsViewModel);
