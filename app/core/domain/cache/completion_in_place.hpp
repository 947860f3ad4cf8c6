// Completing an entry is the most frequent edit, and its impact is everything. When the
// completion deferred the next step to a new schedule task, went on to the next occurrence of a
// recurring action, or chose an upcoming occurrence, on a document that kept every invariant,
// what it changed is known exactly: the occurrence's journal tasks are completed, the entry's
// texts are final, and the individual has the new task or the new occurrence with its journal
// task and entry (or an occurrence it already had). The cached projections then follow it in place,
// each ending as a rebuild from the new document would make it, instead of being dropped and
// rebuilt from every record.
#pragma once

#include <optional>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/individual.hpp"
#include "app/core/domain/cache/projection_cache.hpp"
#include "app/core/domain/work/entry/complete.hpp"

namespace orvella::domain::cache {

struct CompletionInPlace {
    documents::id::EntryId entry_id;
    documents::id::OccurrenceId occurrence_id;
    IndividualId individual;
    std::vector<documents::id::TaskId> journal_tasks;
};

// Checked on the document before the completion. None when the completion could break a rule
// the repair keeps: the entry's next action names work (which may have stopped a contact's
// close-out), or another entry of the occurrence has a next action (completed entries keep
// none); or when it cannot complete the entry at all.
std::optional<CompletionInPlace> completion_in_place(const WorkspaceProjectionCacheStorage& storage,
                                                     const WorkspaceDocument& document,
                                                     const documents::id::EntryId& entry_id);

// Whether the cache follows a completion that ended in `resolution`: a deferral, or an open
// occurrence of the same individual (the action's next one, or one chosen). Only then is the
// whole repair needless.
// `storage` is still as it was before the completion.
bool follows_in_place(const WorkspaceProjectionCacheStorage& storage,
                      const CompletionInPlace& completion,
                      const work::entry::NextActionResolution& resolution,
                      const WorkspaceDocument& document);

// After a completion `follows_in_place` accepts; `document` is the document after it.
void follow_completion(WorkspaceProjectionCacheStorage& storage,
                       const CompletionInPlace& completion,
                       const work::entry::NextActionResolution& resolution,
                       const WorkspaceDocument& document);

}  // namespace orvella::domain::cache
