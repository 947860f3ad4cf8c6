// The command that opens the tasks screen on a profile's people: its open or completed tasks,
// with one entry selected where a day or an entry card leads.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/workspace_activity/screens/tasks/people_scope.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_values.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

// Pushes the tasks screen of `scope` with the `status` filter, owner all and no dates.
components::command::Command tasks_link_command(
    std::string label, std::optional<icon::AppIcon> icon,
    const ::orvella::workspace_activity::screens::tasks::PeopleScope& scope,
    ::orvella::workspace_activity::screens::tasks::TasksFilter status,
    const documents::id::EntryId* selected_entry = nullptr);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
