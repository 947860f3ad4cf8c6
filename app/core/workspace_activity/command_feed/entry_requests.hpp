// The command requests a journal entry's commands publish once they have been applied.
#pragma once

#include "app/core/commands/request/command_request.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_workflow.hpp"

namespace orvella::workspace_activity::command_feed {

orvella::commands::update_entry::JournalNextActionEdit journal_next_action_edit(
    const commands::entry::NextActionChoice& choice);

// Kept, set, or cleared when changed to none.
orvella::commands::update_entry::SentimentEdit sentiment_edit(
    const documents::OperationValue<std::optional<documents::work::reaction::Sentiment>>& patch);

orvella::commands::update_entry::JournalEdit journal_edit(
    const commands::entry::JournalChanges& changes,
    const commands::entry::NextActionChoice& choice);

orvella::commands::complete_entry::EntryCompletion entry_completion(
    const commands::entry::CompleteEntryCommand& command);

// updateEntry: a correction changes the texts and the sentiment, never the next step.
orvella::commands::request::CommandRequest entry_correction(
    const workflows::edit_completed_entry::EditCompletedEntryAttempt& attempt);

}  // namespace orvella::workspace_activity::command_feed
