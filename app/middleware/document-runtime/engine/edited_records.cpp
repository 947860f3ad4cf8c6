#include "app/middleware/document-runtime/engine/edited_records.hpp"

#include <string_view>
#include <utility>

namespace orvella::document_runtime::engine {

namespace {

using documents::workspace::WorkspaceChanges;

// Adds the record named by `key` to `named`; false when the key is no identifier of its kind.
template <class Id>
bool add_record(std::vector<Id>& named, std::string_view key) {
    auto id = Id::from_str(key);
    if (!id) {
        return false;
    }
    named.push_back(std::move(*id));
    return true;
}

// Adds the record at `key` of the collection `collection` to `changes`; nothing when `collection`
// is no collection, false when the key is no identifier of its kind.
bool add_collection_record(WorkspaceChanges& changes, std::string_view collection,
                           std::string_view key) {
    if (collection == "contacts") {
        return add_record(changes.contacts, key);
    }
    if (collection == "actions") {
        return add_record(changes.actions, key);
    }
    if (collection == "occurrences") {
        return add_record(changes.occurrences, key);
    }
    if (collection == "tasks") {
        return add_record(changes.tasks, key);
    }
    if (collection == "entries") {
        return add_record(changes.entries, key);
    }
    changes.scalar_fields = true;
    return true;
}

bool is_collection(std::string_view key) {
    return key == "contacts" || key == "actions" || key == "occurrences" || key == "tasks" ||
           key == "entries";
}

}  // namespace

std::optional<WorkspaceChanges> edited_records(const std::vector<std::vector<std::string>>& paths) {
    WorkspaceChanges changes;
    for (const auto& path : paths) {
        if (path.size() < record_depth) {
            // A whole collection, or one of the workspace's own fields.
            if (path.empty() || is_collection(path[0])) {
                return std::nullopt;
            }
            changes.scalar_fields = true;
        } else if (!add_collection_record(changes, path[0], path[1])) {
            return std::nullopt;
        }
    }
    return changes;
}

}  // namespace orvella::document_runtime::engine
