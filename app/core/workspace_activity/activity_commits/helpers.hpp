// Small pure helpers of the commit layer: whom a recipient names, and the next step a journal
// entry drafts from the user's choice.
#pragma once

#include "app/core/commands/individual.hpp"
#include "app/core/domain/work/entry/draft.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"

namespace orvella::workspace_activity::activity_commits {

documents::people::individual::IndividualId individual_target(
    const orvella::commands::individual::IndividualTarget& target);

// A deferral to the date.
domain::work::entry::NextActionDraft entry_next_action_from_commit(
    const commands::entry::NextActionChoice::Defer& defer);
// A new one-time action named by the event, for the individual of the entry's occurrence and
// with its kind and owner.
Result<domain::work::entry::NextActionDraft, domain::error::Error> entry_next_action_from_commit(
    const domain::workspace::WorkspaceReader& reader, const documents::id::EntryId& entry,
    const commands::entry::NextActionChoice::Event& event);

}  // namespace orvella::workspace_activity::activity_commits
