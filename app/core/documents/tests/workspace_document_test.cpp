/*
 * Checks the edit methods of the workspace document and the log that can undo them. The first
 * tests cover inserting, updating and removing records: an update changes just the fields whose
 * slot is filled, and it fails if the record is missing, while removing a missing record does
 * nothing. The later tests attach a log through LoggedEdits, make edits, and then compare the
 * document with a copy taken beforehand. That copy has to be taken before the edits, as it is what
 * rolling back is measured against.
 */
#include "app/core/documents/workspace/workspace_document.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::documents::workspace {
namespace {

using people::contact::ContactDocument;
using people::contact::ContactLifecycle;
using people::group::ContactGroup;
using people::individual::IndividualId;
using temporal::date::Date;
using temporal::time::Instant;

// The four contexts are given in the order align, partner, guide, network. Their texts differ, so
// a swapped pair would show in the checks.
WorkspaceDocument new_workspace() {
    return WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {"align ctx", "partner ctx", "guide ctx", "network ctx"});
}

// Each call generates a new document id, so a test that compares avatars must keep one value and
// copy it. The hash is 64 hex digits, which is 32 bytes.
assets::WorkspaceAssetReference avatar() {
    return {api::id::WorkspaceAssetDocumentId::generate(),
            *assets::AssetContentHash::from_hex(std::string(64, 'b')), std::nullopt};
}

// Built from fixed values, so two calls give equal tasks. The edit log test relies on this when it
// compares a noted task with a fresh one.
documents::work::task::TaskDocument open_task() {
    return {{documents::work::task::TaskReference::Schedule{IndividualId::user()}},
            *Date::from_str("2024-03-01"),
            *Date::from_str("2024-03-08"),
            std::nullopt};
}

TEST(WorkspaceDocument, ForANewUser) {
    const WorkspaceDocument workspace = new_workspace();
    EXPECT_EQ(workspace.version, WorkspaceDocumentVersion{1});
    EXPECT_EQ(workspace.stage, Stage::Onboarding);
    EXPECT_EQ(workspace.user_first_name, "Ada");
    EXPECT_EQ(workspace.user_last_name, "Lovelace");
    EXPECT_EQ(workspace.user_avatar, std::nullopt);
    EXPECT_EQ(workspace.user_context, "");
    EXPECT_EQ(workspace.align_context, "align ctx");
    EXPECT_EQ(workspace.partner_context, "partner ctx");
    EXPECT_EQ(workspace.guide_context, "guide ctx");
    EXPECT_EQ(workspace.network_context, "network ctx");
    // The joined text is empty only if each of the four names is.
    EXPECT_EQ(workspace.align_name + workspace.partner_name + workspace.guide_name +
                  workspace.network_name,
              "");
    EXPECT_TRUE(workspace.contacts.empty() && workspace.actions.empty() &&
                workspace.occurrences.empty() && workspace.tasks.empty() &&
                workspace.entries.empty());
}

TEST(WorkspaceDocument, VersionPrints) {
    EXPECT_EQ(to_string(WorkspaceDocumentVersion{3}), "3");
    EXPECT_EQ(debug_string(WorkspaceDocumentVersion{3}), "WorkspaceDocumentVersion(3)");
}

TEST(WorkspaceDocument, UpdatingAMissingRecordFailsWithoutChange) {
    WorkspaceDocument workspace = new_workspace();
    // One task is present, so the update fails because of the id and not because the map is empty.
    workspace.insert_task(id::TaskId::generate(), open_task());
    const WorkspaceDocument before = workspace;
    const auto missing = *id::TaskId::from_str("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    const auto result = workspace.update_task(missing, {.due = *Date::from_str("2024-05-01")});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(primitives::error::to_string(result.error()),
              "expected task 7c9e6679-7425-40de-944b-e07fc1f90ae7 to have a value but it has no "
              "value");
    EXPECT_EQ(workspace, before);
    // The same UUID is reused as an entry id to show that the message names the kind of record.
    // The update fails although it would change nothing.
    EXPECT_EQ(primitives::error::to_string(
                  workspace.update_entry(id::EntryId(missing.uuid()), {}).error()),
              "expected entry 7c9e6679-7425-40de-944b-e07fc1f90ae7 to have a value but it has "
              "no value");
}

// An update tells two things apart for the completion time: a slot left out keeps the stored time,
// and a slot filled with an empty value clears it.
TEST(WorkspaceDocument, TaskUpdatesReopenOnlyWhenTheSlotIsPresent) {
    WorkspaceDocument workspace = new_workspace();
    const id::TaskId task = id::TaskId::generate();
    auto completed = open_task();
    completed.completed_at = Instant{1'700'000'000, 0};
    workspace.insert_task(task, completed);

    // Only `due` is filled, so the task stays completed.
    ASSERT_TRUE(workspace.update_task(task, {.due = *Date::from_str("2024-04-01")}).has_value());
    EXPECT_EQ(workspace.tasks.at(task).completed_at, completed.completed_at);
    EXPECT_EQ(workspace.tasks.at(task).due, *Date::from_str("2024-04-01"));

    // The typed empty optional fills the slot with "no time", which reopens the task. The creation
    // date has no slot filled and stays.
    ASSERT_TRUE(
        workspace.update_task(task, {.completed_at = std::optional<Instant>{}}).has_value());
    EXPECT_EQ(workspace.tasks.at(task).completed_at, std::nullopt);
    EXPECT_EQ(workspace.tasks.at(task).created, completed.created);
}

TEST(WorkspaceDocument, ContactUpdatesAndReinsertion) {
    WorkspaceDocument workspace = new_workspace();
    const id::ContactId contact = id::ContactId::generate();
    const ContactDocument first{"Ada", "L",     ContactGroup::Guide, ContactLifecycle::Active,
                                "",    avatar()};
    ContactDocument second = first;
    second.first_name = "Grace";
    workspace.insert_contact(contact, first);
    // Inserting under an id already in use replaces the record as a whole; the size stays 1 and
    // the second contact is the one found.
    workspace.insert_contact(contact, second);
    ASSERT_EQ(workspace.contacts.size(), 1U);
    EXPECT_EQ(workspace.contacts.at(contact), second);

    ASSERT_TRUE(
        workspace.update_contact(contact, {.lifecycle = ContactLifecycle::Inactive}).has_value());
    // The expected contact is the inserted one with a single field changed, so comparing whole
    // records also proves that the other fields were left alone.
    ContactDocument expected = second;
    expected.lifecycle = ContactLifecycle::Inactive;
    EXPECT_EQ(workspace.contacts.at(contact), expected);

    // As with a task's completion time, a slot filled with an empty reference removes the avatar,
    // while the lifecycle update before it left the avatar in place.
    ASSERT_TRUE(
        workspace
            .update_contact(contact, {.avatar = std::optional<assets::WorkspaceAssetReference>{}})
            .has_value());
    EXPECT_EQ(workspace.contacts.at(contact).avatar, std::nullopt);
}

// Removing is forgiving where updating is not: an unknown id gives no error and leaves the
// document equal to its copy.
TEST(WorkspaceDocument, RemovingAnAbsentRecordChangesNothing) {
    WorkspaceDocument workspace = new_workspace();
    const WorkspaceDocument before = workspace;
    workspace.remove_action(id::ActionId::generate());
    workspace.remove_entry(id::EntryId::generate());
    EXPECT_EQ(workspace, before);
}

TEST(WorkspaceDocument, OccurrenceUpdatesKeepTheAction) {
    WorkspaceDocument workspace = new_workspace();
    const id::OccurrenceId occurrence = id::OccurrenceId::generate();
    const id::ActionId action = id::ActionId::generate();
    workspace.insert_occurrence(
        occurrence,
        {action, IndividualId::user(), documents::work::action_kind::ActionKind::Event, "Review",
         documents::work::action_kind::Owner::Mine, *Date::from_str("2024-03-01"),
         documents::work::occurrence::OccurrenceState::Scheduled});
    ASSERT_TRUE(
        workspace
            .update_occurrence(
                occurrence,
                {.name = "Retro", .state = documents::work::occurrence::OccurrenceState::Skipped})
            .has_value());
    // The action id and the date were not named in the update, so they must still be those of the
    // insertion.
    const auto& updated = workspace.occurrences.at(occurrence);
    EXPECT_EQ(updated.action_id, action);
    EXPECT_EQ(updated.name, "Retro");
    EXPECT_EQ(updated.state, documents::work::occurrence::OccurrenceState::Skipped);
    EXPECT_EQ(updated.date, *Date::from_str("2024-03-01"));
}

TEST(WorkspaceDocument, UserAndGroupEdits) {
    WorkspaceDocument workspace = new_workspace();
    workspace.update_user({.context = "Engines", .avatar = avatar()});
    EXPECT_EQ(workspace.user_context, "Engines");
    EXPECT_EQ(workspace.user_first_name, "Ada");
    EXPECT_TRUE(workspace.user_avatar.has_value());
    // The group picks which name or context is replaced. The checks on the align name and the
    // guide context make sure that the other groups are not touched.
    workspace.update_group_name(ContactGroup::Partner, "Allies");
    workspace.update_group_context(ContactGroup::Network, "Everyone else");
    EXPECT_EQ(workspace.partner_name, "Allies");
    EXPECT_EQ(workspace.align_name, "");
    EXPECT_EQ(workspace.network_context, "Everyone else");
    EXPECT_EQ(workspace.guide_context, "guide ctx");
}

// While a log is attached, every edit method notes the record it touches as it was before its
// first change (none when absent), and the own fields as they were; copies made meanwhile note
// into the same log. Rolling back restores the document as it was when the log was attached.
TEST(WorkspaceDocument, TheEditLogNamesWhatChangedAndUndoesIt) {
    WorkspaceDocument workspace = new_workspace();
    const id::ContactId kept = id::ContactId::generate();
    const id::ContactId removed = id::ContactId::generate();
    const ContactDocument ada{"Ada", "L", ContactGroup::Guide, ContactLifecycle::Active, "", {}};
    workspace.insert_contact(kept, ada);
    workspace.insert_contact(removed, ada);
    const id::TaskId task = id::TaskId::generate();
    workspace.insert_task(task, open_task());
    // Taken before the log is attached, so it is the state that rolling back must reach.
    const WorkspaceDocument before = workspace;

    const LoggedEdits logged(workspace);
    ASSERT_TRUE(workspace.update_contact(kept, {.first_name = "Grace"}).has_value());
    // The second edit of the same contact must not replace the first note. The log has to keep
    // "Ada", "L", not "Grace", "L", or rolling back would stop halfway.
    ASSERT_TRUE(workspace.update_contact(kept, {.last_name = "H"}).has_value());
    workspace.remove_contact(removed);
    const id::TaskId added = id::TaskId::generate();
    // The copy shares the log, so the edits made on it are noted as well. Moving it back brings
    // them into the workspace, and the log still takes the edits that follow.
    WorkspaceDocument working = workspace;
    working.insert_task(added, open_task());
    ASSERT_TRUE(working.update_task(task, {.due = *Date::from_str("2024-04-01")}).has_value());
    workspace = std::move(working);
    workspace.update_group_name(ContactGroup::Align, "Inner circle");
    workspace.update_user({.first_name = "Augusta"});
    EXPECT_FALSE(workspace.update_entry(id::EntryId::generate(), {}).has_value());

    const auto& log = *logged.log();
    // One contact was edited twice and one removed, which makes two notes, one for each record and
    // not for each edit.
    EXPECT_EQ(log.contacts.size(), 2U);
    EXPECT_EQ(log.contacts.at(kept), ada);
    EXPECT_EQ(log.contacts.at(removed), ada);
    EXPECT_EQ(log.tasks.size(), 2U);
    EXPECT_EQ(log.tasks.at(task), open_task());
    // An empty note means that the task did not exist before, so rolling back has to delete it
    // instead of restoring a value.
    EXPECT_EQ(log.tasks.at(added), std::nullopt);
    EXPECT_TRUE(log.actions.empty() && log.occurrences.empty());
    ASSERT_TRUE(log.own_fields);
    // The group name was changed first and the user's name after it. Both old values are there
    // because the own fields are noted together at the first change to any of them.
    EXPECT_EQ(log.own_fields->user_first_name, "Ada");
    EXPECT_EQ(log.own_fields->align_name, "");
    // The own fields are held in a document whose contacts are left empty, as records are noted
    // one by one in their own maps.
    EXPECT_TRUE(log.own_fields->contacts.empty());

    logged.roll_back();
    EXPECT_EQ(workspace, before);
}

// The stage is one of the own fields: changed before any other, it is noted and undone too.
TEST(WorkspaceDocument, TheEditLogUndoesAStageChangedAlone) {
    WorkspaceDocument workspace = new_workspace();
    const WorkspaceDocument before = workspace;
    const LoggedEdits logged(workspace);
    // Picks whichever stage is not the current one, so the edit is a real change whatever stage a
    // new workspace starts in.
    workspace.update_stage(before.stage == Stage::Active ? Stage::Onboarding : Stage::Active);
    // Stops the test if nothing was noted, before the next line dereferences the note.
    ASSERT_TRUE(logged.log()->own_fields);
    EXPECT_EQ(logged.log()->own_fields->stage, before.stage);
    logged.roll_back();
    EXPECT_EQ(workspace, before);
}

// A document copied or compared while a log is attached is equal to one without it, and the log
// goes when its holder does.
TEST(WorkspaceDocument, TheEditLogIsNoPartOfTheDocument) {
    WorkspaceDocument workspace = new_workspace();
    const WorkspaceDocument before = workspace;
    {
        const LoggedEdits logged(workspace);
        // Only one of the two has a log attached, so equality must leave the log out of the
        // comparison.
        EXPECT_EQ(workspace, before);
        EXPECT_NE(workspace.edit_log.get(), nullptr);
    }
    // The inner scope has ended, and the destructor of `logged` has detached the log. The edit
    // that follows works without one.
    EXPECT_EQ(workspace.edit_log.get(), nullptr);
    workspace.insert_task(id::TaskId::generate(), open_task());
    EXPECT_NE(workspace, before);
}

}  // namespace
}  // namespace orvella::documents::workspace
