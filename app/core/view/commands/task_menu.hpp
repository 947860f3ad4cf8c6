// The task menu: the commands of the task or action the tasks screen shows. The details records
// are the tasks screen's; their fields arrive with its view models.
#pragma once

#include <optional>
#include <string>

#include "lib/wire/wire.hpp"

namespace orvella::view::commands {

struct TaskDetailsViewModel {
    friend bool operator==(const TaskDetailsViewModel&, const TaskDetailsViewModel&) = default;
};

struct ActionDetailsViewModel {
    friend bool operator==(const ActionDetailsViewModel&, const ActionDetailsViewModel&) = default;
};

struct TaskCommandsViewModel {
    std::string title;
    // The shell draws the task's menu when present, else the action's.
    std::optional<TaskDetailsViewModel> task_details;
    std::optional<ActionDetailsViewModel> action_details;
    friend bool operator==(const TaskCommandsViewModel&, const TaskCommandsViewModel&) = default;
};

}  // namespace orvella::view::commands

ORVELLA_WIRE_DECLARE(orvella::view::commands::TaskDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::commands::ActionDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::commands::TaskCommandsViewModel);
