// What the edits of a save touched: the records, by collection, whose stored form may differ
// from the document the save writes on, and whether the workspace's own fields did. An edit
// knows what it touched, so a save can write those records alone instead of comparing them all.
#pragma once

#include <vector>

#include "app/core/documents/id.hpp"

namespace orvella::documents::workspace {

struct WorkspaceChanges {
    // Inserted, updated and removed records alike, in any order; repeats are harmless.
    std::vector<id::ContactId> contacts;
    std::vector<id::ActionId> actions;
    std::vector<id::OccurrenceId> occurrences;
    std::vector<id::TaskId> tasks;
    std::vector<id::EntryId> entries;
    // Every field outside the collections: the schema version, the stage, the user's and the
    // groups' fields.
    bool scalar_fields = false;
    friend bool operator==(const WorkspaceChanges&, const WorkspaceChanges&) = default;
};

}  // namespace orvella::documents::workspace
