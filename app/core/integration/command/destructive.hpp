// integration::command::destructive: activating, deactivating and deleting a contact, ending and
// deleting an action. The command only computes the preview through the windows' confirmation
// workflow; the confirmation opens that workflow again on the current workspace and carries the
// change out through the windows' commit only while the preview is unchanged.
#pragma once

#include <optional>

#include "app/core/commands/request/people_payloads.hpp"
#include "app/core/integration/command/progress.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::integration::command::destructive {

// The preview to confirm, or why the change cannot be made at all.
CommandProgress awaiting_confirmation(const Confirming& confirming,
                                      const workspace_activity::WorkspaceStore& store);

// Carries the change out when the preview computed now equals `preview`. A next action is
// required by an activation and by the deletion of an action the contact needs replaced, and
// refused by every other change; either mistake leaves the confirmation pending.
Confirmed confirm(const Confirming& confirming,
                  const snapshots::confirmation::Consequences& preview,
                  const std::optional<commands::add_contact::ContactNextAction>& next_action,
                  workspace_activity::WorkspaceStore& store);

}  // namespace orvella::integration::command::destructive
