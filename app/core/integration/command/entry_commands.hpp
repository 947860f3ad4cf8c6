// integration::command::entry: adding to, editing and completing a journal entry through the
// windows' entry commands, or, for a completed entry, by replaying the correction form.
#pragma once

#include "app/core/commands/request/work_payloads.hpp"
#include "app/core/integration/command/progress.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::integration::command::entry {

using workspace_activity::WorkspaceStore;

// The occurrence's draft saved, or completed once the current instant is known.
CommandProgress add_entry(const commands::add_entry::EntryAdd& add, WorkspaceStore& store);

// A draft saved, or a completed entry corrected.
CommandProgress update_entry(const commands::update_entry::EntryEdit& edit, WorkspaceStore& store);

// A draft completed once the current instant is known; a completed entry corrected.
CommandProgress complete_entry(const commands::complete_entry::EntryCompletion& completion,
                               WorkspaceStore& store);

}  // namespace orvella::integration::command::entry
