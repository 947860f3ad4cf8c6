// Carries out the commits of one active workspace step in a fixed order through the store:
// each success is published on the command feed, each refusal goes back to the workflow or
// screen that produced it; completions wait for the current time and finish in complete_at.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::workspace_activity::activity_commits {

// Empties every slot of the update and joins one command per slot after the update's own.
// `automatic_selection` selects the first task again after a schedule task is completed.
void apply_active_workspace_update(active::ActiveWorkspaceUpdate& update,
                                   active::ActiveWorkspace& workspace, WorkspaceStore& store,
                                   temporal::date::Date today,
                                   const temporal::timezone::Timezone& time_zone,
                                   bool automatic_selection);

// Finishes the completion waiting under `key` at the fetched time.
runtime::Command<active::ActiveWorkspaceEvent> complete_at(active::ActiveWorkspace& workspace,
                                                           WorkspaceStore& store, std::uint64_t key,
                                                           temporal::time::Instant fetched);

// The disk takes writes again: the journal texts and sentiments a refused save took back are
// stored again, each text as the journal form on screen now shows it, and the changes made
// without a form are made again in the order they were made. The pictures among them are
// returned, for the ready model that stores pictures to set or remove again.
std::vector<avatar::AvatarEvent> store_kept_changes(active::ActiveWorkspace& workspace,
                                                    WorkspaceStore& store);

}  // namespace orvella::workspace_activity::activity_commits
