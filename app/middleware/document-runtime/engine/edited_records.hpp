// The records the changes applied to a workspace document wrote, named as a save names the records
// it changes, so that the workspace is read again only there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_changes.hpp"

namespace orvella::document_runtime::engine {

// How deep the paths `edited_records` reads go: a collection, then a record of it.
inline constexpr std::size_t record_depth = 2;

// The records under the written paths (cut at `record_depth`); nothing when a whole collection
// was written or a record key names no record, which only a whole reading can judge.
std::optional<documents::workspace::WorkspaceChanges> edited_records(
    const std::vector<std::vector<std::string>>& paths);

}  // namespace orvella::document_runtime::engine
