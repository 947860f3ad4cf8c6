/*
 * Checks how written document paths are turned into the set of records to read again, with one
 * table row per shape of path. A collection name with an identifier names one record, a root field
 * such as user_context sets scalar_fields, and a path that cannot be pinned to a record makes the
 * whole result nullopt.
 */
#include "app/middleware/document-runtime/engine/edited_records.hpp"

#include <gtest/gtest.h>

namespace orvella::document_runtime::engine {
namespace {

using documents::workspace::WorkspaceChanges;
using Paths = std::vector<std::vector<std::string>>;

constexpr std::string_view kRecord = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// The member pointer selects the collection, and the collection's element type supplies the
// matching from_str, so one helper builds the expected value for any of the record kinds.
WorkspaceChanges named(auto WorkspaceChanges::*collection, bool scalar_fields = false) {
    WorkspaceChanges changes;
    using Id = typename std::remove_reference_t<decltype(changes.*collection)>::value_type;
    (changes.*collection).push_back(*Id::from_str(kRecord));
    changes.scalar_fields = scalar_fields;
    return changes;
}

TEST(EditedRecords, WrittenPathsNameTheRecordsToReadAgain) {
    WorkspaceChanges own_fields;
    own_fields.scalar_fields = true;
    const std::string record(kRecord);
    struct Case {
        const char* name;
        Paths paths;
        // Empty changes and nullopt are different answers: no paths expect the former, while
        // {"entries"} expects the latter even with a valid tasks path beside it.
        std::optional<WorkspaceChanges> expected;
    };
    const Case cases[] = {
        {"nothing written", {}, WorkspaceChanges{}},
        {"a contact", {{"contacts", record}}, named(&WorkspaceChanges::contacts)},
        {"an action", {{"actions", record}}, named(&WorkspaceChanges::actions)},
        {"an occurrence", {{"occurrences", record}}, named(&WorkspaceChanges::occurrences)},
        {"a task", {{"tasks", record}}, named(&WorkspaceChanges::tasks)},
        {"an entry and a root field",
         {{"entries", record}, {"user_context"}},
         named(&WorkspaceChanges::entries, true)},
        {"inside a root field's map", {{"user_avatar", "asset"}}, own_fields},
        {"a whole collection", {{"entries"}, {"tasks", record}}, std::nullopt},
        {"a key that is no identifier", {{"contacts", "ada"}}, std::nullopt},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(edited_records(shape.paths), shape.expected);
    }
}

}  // namespace
}  // namespace orvella::document_runtime::engine
