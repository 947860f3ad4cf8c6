// The event that asks the core for a longer page of the task list: the filters in force, as the
// core echoed them, with a larger limit from the same offset.
#pragma once

#include <cstdint>
#include <optional>

#include "app/desktop/OrvellaKit/Views/Tasks/tasks_models.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit::tasks {

// Pages grow by at least this many tasks.
inline constexpr std::uint64_t minimum_task_page = 100;

// None when the list has no limit or already shows every match from its offset.
std::optional<app::Event> next_task_page_event(const SummariesModel& summaries);

}  // namespace orvella::kit::tasks
