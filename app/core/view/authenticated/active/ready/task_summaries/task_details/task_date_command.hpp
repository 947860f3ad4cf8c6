// A command that moves a journal task or its occurrence to another date: its label and icon,
// what it re-dates, and the date picker whose every choice sends the edit.
#pragma once

#include <string>

#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/icon.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::task_details {

struct TaskDateEditRouteViewModel {
    // The defer command: the task's identifier.
    struct Task {
        std::string id;
        friend bool operator==(const Task&, const Task&) = default;
    };
    // The reschedule command: the occurrence's identifier.
    struct Occurrence {
        std::string id;
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };
    Variant<Task, Occurrence> value;
    friend bool operator==(const TaskDateEditRouteViewModel&,
                           const TaskDateEditRouteViewModel&) = default;
};

struct TaskDateCommandViewModel {
    std::string label;
    icon::AppIcon icon = icon::AppIcon::Reschedule;
    TaskDateEditRouteViewModel route;
    components::date::DatePickerViewModel date;
    friend bool operator==(const TaskDateCommandViewModel&,
                           const TaskDateCommandViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::task_summaries::task_details

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         TaskDateEditRouteViewModel,
                     "TaskDateEditRouteViewModel", 2, task, occurrence);
ORVELLA_WIRE_DEBUG_SAFE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                            TaskDateEditRouteViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         TaskDateEditRouteViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::task_summaries::task_details::
                         TaskDateCommandViewModel);
