// An edit of some individuals' work (actions, occurrences, tasks, entries) followed by the cached
// projections: the tasks whose profiles read that work are noted before the edit as they were,
// and after it their profiles leave the places they had and are built again from the new
// document, the count of tasks due follows them, and only the individuals and groups they show
// are dropped. Every other task profile and contact summary stays as it was.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/domain/cache/projection_cache.hpp"
#include "app/core/domain/operations/impact.hpp"
#include "app/core/domain/work/work_links.hpp"

namespace orvella::domain::cache {

struct WorkBefore {
    // The individuals whose work the edit may change.
    std::vector<IndividualId> individuals;
    // The tasks whose profiles read that work, as they were. Noted only while the work index and
    // a projection that follows it are cached.
    std::vector<std::pair<documents::id::TaskId, documents::work::task::TaskDocument>> tasks;
    // How many of those that belong to the individuals' work were open and due by the cached
    // profiles' day.
    std::uint64_t own_due = 0;
    bool noted = false;
};

// The tasks whose profiles read the individual's work: the individual's own, those of every
// action planned for it, and those of entries naming any of that work as their next action.
std::vector<documents::id::TaskId> tasks_reading(const work::WorkLinks& links,
                                                 const WorkspaceDocument& document,
                                                 const IndividualId& individual);

// Before an edit whose impact names work; `document` is still as it was.
WorkBefore note_work_before(const WorkspaceProjectionCacheStorage& storage,
                            const WorkspaceDocument& document,
                            const operations::TransactionImpact& impact);

// After the edit, for the individuals whose work its impact names; `document` is the document
// after it; the work index already follows the records it changed, unless `changes` is none.
// Without a note taken before, what depends on the work is dropped.
void refresh_work(WorkspaceProjectionCacheStorage& storage, const WorkspaceDocument& document,
                  const WorkBefore& before, std::span<const IndividualId> individuals,
                  const documents::workspace::WorkspaceEditLog* changes);

}  // namespace orvella::domain::cache
