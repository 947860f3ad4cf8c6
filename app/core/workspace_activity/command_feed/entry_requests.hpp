// The command requests a journal entry's commands publish once they have been applied.
#pragma once

#include "app/core/commands/request/work_payloads.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"

namespace orvella::workspace_activity::command_feed {

orvella::commands::update_entry::JournalNextActionEdit journal_next_action_edit(
    const commands::entry::NextActionChoice& choice);

orvella::commands::update_entry::JournalEdit journal_edit(
    const commands::entry::JournalChanges& changes,
    const commands::entry::NextActionChoice& choice);

orvella::commands::complete_entry::EntryCompletion entry_completion(
    const commands::entry::CompleteEntryCommand& command);

}  // namespace orvella::workspace_activity::command_feed
