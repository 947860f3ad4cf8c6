// The command requests an action's workflows publish once they have been applied.
#pragma once

#include <optional>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"

namespace orvella::workspace_activity::command_feed {

orvella::commands::add_action::ActionSchedule action_schedule(
    const documents::work::schedule::Schedule& schedule);

// addAction.
orvella::commands::add_action::ActionAdd action_add(const workflows::action::ActionCommit& commit);

// updateAction, read after the edit was applied; none when the occurrence is gone or its schedule
// edit no longer resolves.
std::optional<orvella::commands::request::CommandRequest> action_edit_request(
    const screens::tasks::ActionEditCommit& commit,
    const domain::workspace::WorkspaceReader& reader);

}  // namespace orvella::workspace_activity::command_feed
