// A typed journal text stored into its entry: the answer goes back to the live text that typed
// it, addressed as the commit was, whether the text was stored or refused.
#pragma once

#include "app/core/domain/error/error.hpp"
#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::activity_commits {

screens::tasks::EntryTextCommitFailureKind entry_text_failure_kind(
    const domain::error::Error& refusal);

screens::tasks::EntryTextCommitResult apply_entry_text_commit(
    const screens::tasks::EntryTextCommit& commit, WorkspaceStore& store);

}  // namespace orvella::workspace_activity::activity_commits
