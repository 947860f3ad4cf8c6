// A change made on the tasks screen that the workspace refused (a deferral, a reschedule, a skip,
// the action of a schedule task, a reaction, a completion), kept on the screen until the person's
// next command there so that a refusal is never told to the log alone.
#pragma once

#include <optional>

#include "app/core/domain/error/error.hpp"
#include "app/core/workspace_activity/commands/date_and_move.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"

namespace orvella::workspace_activity::screens::tasks {

struct TasksChangeRefusal {
    enum class Reason {
        // The task, occurrence or entry is no longer in the workspace.
        Gone,
        // Already completed or skipped, or not open to the change today.
        Closed,
        EntryCompleted,
        NextActionRequired,
        NextActionLocked,
        Incomplete,
        // The rules refused it; `refusal` says which.
        Refused,
    };
    Reason reason = Reason::Refused;
    std::optional<domain::error::Error> refusal;

    static TasksChangeRefusal of_date(const commands::date::DateCommandFailure& failure);
    static TasksChangeRefusal of_entry(const commands::entry::EntryCommandRefusal& failure);
    static TasksChangeRefusal of_rules(domain::error::Error refusal);

    friend bool operator==(const TasksChangeRefusal&, const TasksChangeRefusal&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks
