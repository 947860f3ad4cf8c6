// Carrying out a recorded interaction once its completion time is known: one domain operation
// that creates the action and completes its entry, through the workspace store.
#pragma once

#include "app/core/domain/work/entry/operations.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"

namespace orvella::workspace_activity::screens::tasks {

// Stops at the first failure: an individual the workspace no longer holds, an empty title or
// text, or the operation's refusal. Nothing is written on failure.
Result<domain::work::entry::RecordedInteraction, domain::error::Error> execute(
    const RecordInteractionCommit& commit, WorkspaceStore& store, temporal::date::Date day,
    temporal::time::Instant completed_at);

}  // namespace orvella::workspace_activity::screens::tasks
