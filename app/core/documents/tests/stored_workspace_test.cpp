/*
 * Checks how a whole workspace is read from a document and saved back into it. Most cases start
 * from one valid root, `kRoot`, and change a small part of it. `document_with` builds the
 * document, `read_workspace` reads it, `reconcile_workspace` writes the result over the same
 * document, and `stored_root` shows what is then stored. The later tests cover conflicting
 * versions, a new workspace, a removed task, and `read_workspace_changes`, which has to agree with
 * a whole reading.
 */
#include "app/core/documents/workspace/stored_workspace.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/stored_tree.hpp"

namespace orvella::documents::workspace {
namespace {

using nlohmann::json;
using testing::changed;
using testing::removed;

// Has to be a valid identifier, because tests dereference the result of parsing it without a
// check.
const std::string kTask = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// Reading and saving this root gives the same root, as the canonical case checks, so other cases
// can state their results as edits to it. The extra braces in "kind" make an object, {"Schedule":
// "User"}; without them it would be an array of two strings.
const json kRoot = {
    {"version", 1},
    {"stage", "Active"},
    {"user_first_name", "Ada"},
    {"user_last_name", "Lovelace"},
    {"user_avatar", nullptr},
    {"user_context", "Engines"},
    {"partner_context", "p"},
    {"align_context", "a"},
    {"guide_context", "g"},
    {"network_context", "n"},
    {"partner_name", "Partners"},
    {"align_name", "Align"},
    {"guide_name", "Guides"},
    {"network_name", "Network"},
    {"contacts", json::object()},
    {"actions", json::object()},
    {"occurrences", json::object()},
    {"tasks",
     {{kTask,
       {{"kind", {{"Schedule", "User"}}},
        {"created", "2024-03-01"},
        {"due", "2024-03-02"},
        {"completed_at", nullptr}}}}},
    {"entries", json::object()},
};

// Puts either kind of failure into one string that a table can hold. A required version of 2 where
// 1 is supported gives "unsupported 2 over 1"; an error that is not an UnsupportedSchema has to be
// a HydrateError.
std::string failure(const ReadWorkspaceError& error) {
    if (const auto* unsupported = orvella::get_if<UnsupportedSchema>(&error)) {
        return "unsupported " + to_string(unsupported->required) + " over " +
               to_string(unsupported->supported);
    }
    return surgeon::to_string(orvella::get<surgeon::HydrateError>(error));
}

struct RootCase {
    const char* name;
    json stored;
    // The root after reading and saving, or, as a JSON string, the reading's failure.
    json saved;
    friend void PrintTo(const RootCase& param, std::ostream* out) { *out << param.name; }
};

class StoredWorkspace : public ::testing::TestWithParam<RootCase> {};

TEST_P(StoredWorkspace, ReadsAndSaves) {
    crdt::Document document = testing::document_with(GetParam().stored);
    const auto workspace = read_workspace(document);
    // A saved root is a JSON object, so a JSON string is free to mark an expected failure.
    if (GetParam().saved.is_string()) {
        ASSERT_FALSE(workspace.has_value());
        EXPECT_EQ(failure(workspace.error()), GetParam().saved.get<std::string>());
        return;
    }
    ASSERT_TRUE(workspace.has_value()) << failure(workspace.error());
    ASSERT_TRUE(reconcile_workspace(*workspace, document).has_value());
    EXPECT_TRUE(testing::same_tree(testing::stored_root(document), GetParam().saved));
    // The first save may fill in defaults or copy old keys to new ones. Committing that here
    // leaves the second save with nothing to record, so the next commit() has to return nullopt.
    document.commit();
    ASSERT_TRUE(reconcile_workspace(*workspace, document).has_value());
    EXPECT_EQ(document.commit(), std::nullopt) << "saving an unchanged workspace recorded changes";
    EXPECT_EQ(read_workspace(document).value(), *workspace);
}

// Some gaps are filled and others refused. A missing avatar is saved as null and a missing group
// name or context as an empty string, but a missing first name or user context fails. A value of
// the wrong type fails too: a null network context is not taken as missing. Text under an old
// "_overview" key stands in for a missing "_context" key; it is saved under the new key and the
// old one stays, as does an unknown key such as "theme". Version 0 is read and stays 0 rather than
// being raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredWorkspace,
    ::testing::Values(
        RootCase{"canonical", kRoot, kRoot},
        RootCase{"version_0_is_read_and_kept", changed(kRoot, "/version", 0),
                 changed(kRoot, "/version", 0)},
        RootCase{"version_2_is_refused", changed(kRoot, "/version", 2), "unsupported 2 over 1"},
        RootCase{"missing_version", removed(kRoot, "/version"),
                 "unexpected missing or invalid version metadata, expected an unsigned "
                 "workspace schema version"},
        RootCase{"signed_version", changed(kRoot, "/version", {{"$signed", 1}}),
                 "unexpected missing or invalid version metadata, expected an unsigned "
                 "workspace schema version"},
        RootCase{"stage_in_lower_case", changed(kRoot, "/stage", "active"),
                 R"(unexpected active, expected One of("Onboarding", "Active"))"},
        RootCase{"missing_first_name", removed(kRoot, "/user_first_name"),
                 "unexpected nothing, expected a string"},
        RootCase{"legacy_partner_context",
                 changed(removed(kRoot, "/partner_context"), "/partner_overview", "old"),
                 changed(changed(kRoot, "/partner_context", "old"), "/partner_overview", "old")},
        RootCase{"no_guide_context_at_all", removed(kRoot, "/guide_context"),
                 changed(kRoot, "/guide_context", "")},
        RootCase{"legacy_user_context",
                 changed(removed(kRoot, "/user_context"), "/user_overview", "old"),
                 changed(changed(kRoot, "/user_context", "old"), "/user_overview", "old")},
        RootCase{"no_user_context_at_all", removed(kRoot, "/user_context"),
                 "unexpected nothing, expected a string"},
        RootCase{"missing_group_name", removed(kRoot, "/align_name"),
                 changed(kRoot, "/align_name", "")},
        RootCase{"group_name_number", changed(kRoot, "/align_name", 4),
                 "unexpected an unsigned integer, expected a string"},
        RootCase{"group_context_null", changed(kRoot, "/network_context", nullptr),
                 "unexpected null, expected a string"},
        RootCase{"missing_avatar", removed(kRoot, "/user_avatar"), kRoot},
        RootCase{"malformed_contact", changed(kRoot, "/contacts/ada", json::object()),
                 "unexpected nothing, expected a string"},
        RootCase{"missing_entries", removed(kRoot, "/entries"),
                 "unexpected nothing, expected a map"},
        RootCase{"unknown_root_key_kept", changed(kRoot, "/theme", "dark"),
                 changed(kRoot, "/theme", "dark")}),
    testing::CaseName{});

TEST(StoredWorkspace, AContactKeyThatIsNoIdentifierFailsTheWorkspace) {
    // The record is complete, so its key is the one thing wrong. With an empty record under the
    // same key, as in the malformed_contact case, the failure is about a missing string instead.
    const json contact = {{"first_name", "A"},
                          {"last_name", "B"},
                          {"group", "guide"},
                          {"context", ""},
                          {"avatar", nullptr}};
    const crdt::Document document =
        testing::document_with(changed(kRoot, "/contacts/ada", contact));
    EXPECT_EQ(failure(read_workspace(document).error()),
              "unexpected expected ada to have a value but it has no value, expected a valid "
              "contact UUID");
}

// Two replicas write "version" concurrently; both values stay readable after the merge.
crdt::Document with_conflicting_versions(crdt::Scalar mine, crdt::Scalar theirs) {
    crdt::Document document = testing::document_with(removed(kRoot, "/version"));
    // The fork is taken before either put, so neither write knows of the other and the merge keeps
    // both. Forking after the first put would let the second one replace it.
    crdt::Document other = document.fork();
    document.put(crdt::root, "version", mine).value();
    other.put(crdt::root, "version", theirs).value();
    document.merge(other).value();
    return document;
}

TEST(WorkspaceDocumentHeader, TakesTheLargestOfConflictingVersions) {
    const auto newest = WorkspaceDocumentHeader::read(
        with_conflicting_versions(std::uint64_t{1}, std::uint64_t{3}));
    // The header alone reads version 3 without complaint; the refusal below comes from
    // read_workspace.
    EXPECT_EQ(newest.value().version, WorkspaceDocumentVersion{3});
    EXPECT_EQ(
        failure(
            read_workspace(with_conflicting_versions(std::uint64_t{1}, std::uint64_t{3})).error()),
        "unsupported 3 over 1");
    EXPECT_EQ(
        WorkspaceDocumentHeader::read(with_conflicting_versions(std::uint64_t{0}, std::uint64_t{1}))
            .value()
            .version,
        WorkspaceDocumentVersion{1});
}

TEST(WorkspaceDocumentHeader, RefusesAnyConflictingValueThatIsNotUnsigned) {
    // One unsigned value among the conflicting ones is not enough: 1 beside the string "1" is an
    // error, not version 1.
    const auto read = WorkspaceDocumentHeader::read(
        with_conflicting_versions(std::uint64_t{1}, std::string_view("1")));
    ASSERT_FALSE(read.has_value());
    EXPECT_EQ(read.error(), invalid_schema_version());
}

TEST(StoredWorkspace, ANewWorkspaceSurvivesItsFirstSaveWithItsRecords) {
    WorkspaceDocument workspace =
        WorkspaceDocument::for_new_user("Ada", "Lovelace", {"a", "p", "g", "n"});
    const auto day = *temporal::date::Date::from_str("2024-03-01");
    workspace.insert_task(
        id::TaskId::generate(),
        {{documents::work::task::TaskReference::Schedule{people::individual::IndividualId::user()}},
         day,
         day,
         temporal::time::Instant{1'709'290'800, 5}});

    // The document starts empty, so the first save has to create the root keys and record maps
    // that reading requires, such as "entries", even where there are no records.
    crdt::Document document;
    ASSERT_TRUE(reconcile_workspace(workspace, document).has_value());
    EXPECT_EQ(read_workspace(document).value(), workspace);
}

TEST(StoredWorkspace, SavingWithoutATaskDeletesItsKey) {
    crdt::Document document = testing::document_with(changed(kRoot, "/theme", "dark"));
    WorkspaceDocument workspace = read_workspace(document).value();
    workspace.remove_task(*id::TaskId::from_str(kTask));
    ASSERT_TRUE(reconcile_workspace(workspace, document).has_value());
    // Saving deletes the keys of tasks the workspace no longer holds but leaves root keys it does
    // not know: "tasks" ends as an empty map and "theme" stays "dark".
    EXPECT_TRUE(
        testing::same_tree(testing::stored_root(document),
                           changed(changed(kRoot, "/tasks", json::object()), "/theme", "dark")));
}

// A document read whole once, then changed only in what the changes name: reading the changes
// into what was read gives what reading it whole gives, the failures included.
TEST(StoredWorkspace, ReadingTheNamedChangesGivesTheWholeReading) {
    const auto task = *id::TaskId::from_str(kTask);
    const std::string added = "0b4d6c52-8d2e-4c3f-9a57-1f2e3d4c5b6a";
    // Looks the id up in the document it is given, since each case builds a new one.
    const auto task_map = [](crdt::Document& document) {
        return document.get(testing::map_at(document, "tasks"), kTask).value()->object;
    };
    const auto naming = [](const id::TaskId& named) {
        WorkspaceChanges changes;
        changes.tasks = {named};
        return changes;
    };
    struct Case {
        const char* name;
        std::function<void(crdt::Document&)> edit;
        WorkspaceChanges changes;
    };
    // Edits inside "tasks" name the task they touch, whether it is edited, removed, added or
    // malformed. The edits to the user's name and the version name nothing, so those root fields
    // have to be read again even when the changes are empty.
    const Case cases[] = {
        {"an edited task",
         [&](crdt::Document& document) {
             testing::store(document, task_map(document), "due", "2024-03-05");
         },
         naming(task)},
        {"a removed task",
         [](crdt::Document& document) {
             // A failed ASSERT returns from this lambda alone; the loop below still goes on to its
             // comparisons.
             ASSERT_TRUE(document.remove(testing::map_at(document, "tasks"), kTask));
         },
         naming(task)},
        {"an added task",
         [&](crdt::Document& document) {
             // Stores a copy of the valid record under a second identifier, so the new key is the
             // whole difference.
             testing::store(document, testing::map_at(document, "tasks"), added,
                            kRoot["tasks"][kTask]);
         },
         naming(*id::TaskId::from_str(added))},
        {"the user's own field",
         [](crdt::Document& document) {
             testing::store(document, crdt::root, "user_first_name", "Grace");
         },
         {}},
        {"a newer schema",
         [](crdt::Document& document) { testing::store(document, crdt::root, "version", 2); },
         {}},
        {"a malformed named task",
         [&](crdt::Document& document) {
             testing::store(document, task_map(document), "created", 4);
         },
         naming(task)},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        crdt::Document document = testing::document_with(kRoot);
        // Read before the edit, so `known` is out of date by just the change under test. Reading
        // it afterwards could hide a change that read_workspace_changes missed.
        WorkspaceDocument known = read_workspace(document).value();
        shape.edit(document);
        document.commit();
        const auto whole = read_workspace(document);
        // `known` is moved in and not used again, so each case reads its own.
        const auto part = read_workspace_changes(document, std::move(known), shape.changes);
        // Stops the test unless both readings succeed or both fail, so the branches below can use
        // *part or part.error() after testing `whole` alone.
        ASSERT_EQ(part.has_value(), whole.has_value());
        if (whole) {
            EXPECT_EQ(*part, *whole);
        } else {
            // The messages have to match as well: with version 2 stored, both readings report
            // "unsupported 2 over 1".
            EXPECT_EQ(failure(part.error()), failure(whole.error()));
        }
    }
}

}  // namespace
}  // namespace orvella::documents::workspace
