// integration::command::work: adding and editing an action and recording an interaction, by
// replaying the windows' action form with the request's values and committing it as they do.
#pragma once

#include "app/core/commands/request/work_payloads.hpp"
#include "app/core/integration/command/progress.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::integration::command::work {

using workspace_activity::WorkspaceStore;

CommandProgress add_action(const commands::add_action::ActionAdd& add, WorkspaceStore& store);

CommandProgress update_action(const commands::update_action::ActionEdit& edit,
                              WorkspaceStore& store);

// Waits for the current instant, which the recorded entry is completed at.
CommandProgress record_interaction(const commands::record_interaction::RecordInteraction& record,
                                   WorkspaceStore& store);

}  // namespace orvella::integration::command::work
