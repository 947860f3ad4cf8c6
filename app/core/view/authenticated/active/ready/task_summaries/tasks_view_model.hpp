// The tasks screen as the active workspace and the task menu read it: its title, the title of the
// selected task's menu, the selected task's details or why there are none, and the open action's
// details. The records keep their fields in wire order; the list, its filters and the details'
// own fields join them in that order with the task summaries' view models.
#pragma once

#include <optional>
#include <string>

#include "app/core/localization/locale.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries {

namespace task_details {

struct TaskDetailsViewModel {
    friend bool operator==(const TaskDetailsViewModel&, const TaskDetailsViewModel&) = default;
};

}  // namespace task_details

namespace action_details {

struct ActionDetailsViewModel {
    friend bool operator==(const ActionDetailsViewModel&, const ActionDetailsViewModel&) = default;
};

}  // namespace action_details

namespace screen {

struct TaskDetailsSectionViewModel {
    struct Unavailable {
        std::string message;
        friend bool operator==(const Unavailable&, const Unavailable&) = default;
    };
    struct Current {
        task_details::TaskDetailsViewModel details;
        friend bool operator==(const Current&, const Current&) = default;
    };
    Variant<Unavailable, Current> value;
    friend bool operator==(const TaskDetailsSectionViewModel&,
                           const TaskDetailsSectionViewModel&) = default;
};

struct TasksViewModel {
    std::string title;
    // Present exactly when a task is selected.
    std::optional<std::string> commands_title;
    TaskDetailsSectionViewModel task_details;
    std::optional<action_details::ActionDetailsViewModel> action_details;
    friend bool operator==(const TasksViewModel&, const TasksViewModel&) = default;

    // The screen with nothing in it, shown while the navigation stack is empty.
    static TasksViewModel empty(localization::Locale locale);
};

}  // namespace screen

}  // namespace orvella::view::authenticated::active::ready::task_summaries

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TaskDetailsSectionViewModel,
                     "TaskDetailsSectionViewModel", 2, unavailable, current);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         TaskDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::action_details::
                         ActionDetailsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::screen::
                         TaskDetailsSectionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::task_summaries::screen::TasksViewModel);
