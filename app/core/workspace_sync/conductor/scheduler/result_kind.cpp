/*
 * Turns the scheduler's result kinds and storage operations into readable text. Each enumerator's
 * numeric value is the index into a fixed table, so the tables and the enumerations must change
 * together. The returned views point at string literals, so they stay valid for the whole run.
 */
#include "app/core/workspace_sync/conductor/scheduler/result_kind.hpp"

#include <array>

namespace orvella::workspace_sync::conductor::scheduler {

namespace {

// In declaration order of each enumeration.
constexpr std::array<std::string_view, 21> result_kind_texts{
    "save workspace",           "pull workspace versions",
    "apply versions",           "push version",
    "push workspace asset",     "pull workspace asset",
    "hydrate workspace asset",  "rekey workspace asset",
    "consolidate ack",          "rekey workspace",
    "storage rename",           "storage bytes write",
    "storage content write",    "storage content read",
    "storage bytes read",       "storage metadata read",
    "storage metadata write",   "storage manifest write",
    "storage checkpoint write", "storage ring write",
    "storage delete",
};

// An entry added or moved here without the same change in the enumeration shifts the texts after
// it. The size catches only surplus entries: with fewer than 26 the code still compiles and the
// last views are empty.
constexpr std::array<std::string_view, 26> storage_operation_texts{
    "read pending upload",      "read inflight upload",     "write inflight upload",
    "write pending upload",     "write accepted workspace", "write workspace rekey",
    "delete workspace rekey",   "delete pending upload",    "promote pending bytes",
    "promote pending metadata", "write inflight metadata",  "read asset metadata",
    "read asset bytes",         "read asset content",       "write asset metadata",
    "write asset bytes",        "write asset content",      "delete asset material",
    "delete ring generation",   "write snapshot bytes",     "write checkpoint",
    "write manifest",           "write generation ring",    "delete pending bytes",
    "delete pending metadata",  "delete inflight upload",
};

}  // namespace

std::string_view to_string(SyncTaskResultKind kind) {
    // A value of 3 gives "push version". `at` checks the range, so a value of 21 or more throws
    // `std::out_of_range` instead of reading past the table.
    return result_kind_texts.at(static_cast<std::size_t>(kind));
}

std::string_view to_string(SyncStorageOperation operation) {
    // The same number means something else here: 3 gives "write pending upload", and the range
    // ends at 25.
    return storage_operation_texts.at(static_cast<std::size_t>(operation));
}

}  // namespace orvella::workspace_sync::conductor::scheduler
