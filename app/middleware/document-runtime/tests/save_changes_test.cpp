// A save that names what its edits touched writes those records alone, and the document it leaves
// reads back as the one a save comparing every record leaves; a save that names nothing finds
// what differs from the records the document holds, as the last save or remote update left them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

using documents::people::individual::IndividualId;
using documents::work::action::ActionDocument;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::entry::EntryDocument;
using documents::work::occurrence::OccurrenceDocument;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Schedule;
using documents::work::task::TaskDocument;
using documents::work::task::TaskReference;
using documents::workspace::WorkspaceChanges;

// Two different days, so that moving a task's due date from one to the other is a real change.
const temporal::date::Date kDay = *temporal::date::Date::from_str("2024-03-04");
const temporal::date::Date kLater = *temporal::date::Date::from_str("2024-04-01");

ActionDocument action(std::string name) {
    return {IndividualId::user(), ActionKind::Event, std::move(name),
            Schedule{Schedule::OneTime{kDay}}, Owner::Mine};
}

OccurrenceDocument occurrence(const documents::id::ActionId& of, std::string name) {
    return {of,   IndividualId::user(),      ActionKind::Event, std::move(name), Owner::Mine,
            kDay, OccurrenceState::Scheduled};
}

// The start day is fixed and the due date is the caller's, so two tasks for the same occurrence
// differ in the due date alone.
TaskDocument journal_task(const documents::id::OccurrenceId& of, temporal::date::Date due) {
    return {TaskReference{TaskReference::Journal{of}}, kDay, due, std::nullopt};
}

EntryDocument entry(const documents::id::OccurrenceId& of, std::string observations) {
    return {of, std::move(observations), std::nullopt, std::nullopt, std::nullopt};
}

// One record of each collection, and one more to edit and remove.
WorkspaceDocument seeded_workspace() {
    auto workspace = a_new_workspace();
    // Records of one round refer to each other: the occurrence to its action, the task and the
    // entry to the occurrence. With two rounds, removing one record still leaves its collection
    // with another.
    for (int copy = 0; copy < 2; ++copy) {
        const auto action_id = documents::id::ActionId::generate();
        const auto occurrence_id = documents::id::OccurrenceId::generate();
        workspace.contacts.emplace(documents::id::ContactId::generate(), contact("Grace"));
        workspace.actions.emplace(action_id, action("Review"));
        workspace.occurrences.emplace(occurrence_id, occurrence(action_id, "Review"));
        workspace.tasks.emplace(documents::id::TaskId::generate(),
                                journal_task(occurrence_id, kDay));
        workspace.entries.emplace(documents::id::EntryId::generate(), entry(occurrence_id, "seen"));
    }
    return workspace;
}

// An edit of the projection and what it touched.
struct Edit {
    std::string name;
    std::function<void(WorkspaceDocument&)> apply;
    WorkspaceChanges touched;
};

// Inserting, updating and removing a record of one collection, each naming the record.
template <class Id, class Record>
void add_record_edits(std::vector<Edit>& edits, const WorkspaceDocument& workspace,
                      const std::string& collection,
                      std::unordered_map<Id, Record> WorkspaceDocument::*records,
                      std::vector<Id> WorkspaceChanges::*touched, const Record& changed) {
    const auto named = [touched](const Id& id) {
        WorkspaceChanges changes;
        (changes.*touched).push_back(id);
        return changes;
    };
    // The id is generated once, outside the lambdas, so the record inserted is the one `named`
    // reports.
    const Id inserted = Id::generate();
    // The first record of an unordered map is an arbitrary one, so the update and the removal must
    // share this id rather than each look one up.
    const Id existing = (workspace.*records).begin()->first;
    edits.push_back({collection + " inserted",
                     [=](WorkspaceDocument& w) { (w.*records).emplace(inserted, changed); },
                     named(inserted)});
    edits.push_back({collection + " updated",
                     [=](WorkspaceDocument& w) { (w.*records).at(existing) = changed; },
                     named(existing)});
    // A removal names an id that the projection no longer has, which is how a save told what to
    // write learns of the deletion. Other records may still point at the removed one, such as a
    // task at its occurrence; the tests expect them to stay as they are.
    edits.push_back({collection + " removed",
                     [=](WorkspaceDocument& w) { (w.*records).erase(existing); }, named(existing)});
}

std::vector<Edit> every_kind_of_edit(const WorkspaceDocument& workspace) {
    // The new task and entry refer to an occurrence already in the workspace, so inserting them
    // needs no second record.
    const auto occurrence_id = workspace.occurrences.begin()->first;
    std::vector<Edit> edits;
    add_record_edits(edits, workspace, "contact", &WorkspaceDocument::contacts,
                     &WorkspaceChanges::contacts,
                     contact("Ada", avatar(api::id::WorkspaceAssetDocumentId::generate())));
    add_record_edits(edits, workspace, "action", &WorkspaceDocument::actions,
                     &WorkspaceChanges::actions, action("Call"));
    add_record_edits(edits, workspace, "occurrence", &WorkspaceDocument::occurrences,
                     &WorkspaceChanges::occurrences,
                     occurrence(workspace.actions.begin()->first, "Call"));
    add_record_edits(edits, workspace, "task", &WorkspaceDocument::tasks, &WorkspaceChanges::tasks,
                     journal_task(occurrence_id, kLater));
    add_record_edits(edits, workspace, "entry", &WorkspaceDocument::entries,
                     &WorkspaceChanges::entries, entry(occurrence_id, "heard"));
    // One flag stands for all the fields set below; unlike the collections, they are not named one
    // by one.
    WorkspaceChanges scalars;
    scalars.scalar_fields = true;
    edits.push_back({"scalar fields",
                     [](WorkspaceDocument& w) {
                         w.stage = documents::workspace::Stage::Active;
                         w.user_first_name = "Augusta";
                         // The asset id is generated on each call, so applying this edit twice
                         // gives two different workspaces. A test comparing two devices must apply
                         // it once and give both the same projection.
                         w.user_avatar = avatar(api::id::WorkspaceAssetDocumentId::generate());
                         w.network_name = "Circle";
                         w.guide_context.clear();
                     },
                     scalars});
    return edits;
}

class SavedChanges : public ::testing::Test {
  protected:
    // A device holding the seeded workspace as the server accepted it.
    HydratedWorkspace open(Device& device) const {
        // The first hydrate is there to learn the heads of the snapshot; the second names them as
        // the accepted heads, and its answer is what the tests use as their base.
        const auto heads = succeeded(device.hydrate(snapshot, {})).heads;
        return succeeded(device.hydrate(snapshot, heads));
    }

    SaveWorkspaceResponse save(Device& device, const HydratedWorkspace& opened,
                               WorkspaceDocument projection,
                               std::optional<WorkspaceChanges> changes) const {
        // The generation is fixed at 1, so this helper serves for a device's first save. Tests
        // that save again send their own request with generation 2.
        return device.send<SaveWorkspaceResponse>(
            SaveWorkspaceRequest{opened.heads, account.ring(),
                                 std::make_shared<const WorkspaceDocument>(std::move(projection)),
                                 device.trace(), 1, std::move(changes)});
    }

    // The workspace of the accepted snapshot brought forward by a save's pending changes.
    WorkspaceDocument read_back(const SavedWorkspace& saved) const {
        // The changes are read on the fixture's own snapshot, so this suits a device whose basis
        // has not moved. It also expects the save to have produced changes, since they are
        // dereferenced unchecked.
        return *engine::hydrate_document(account.open(snapshot, *saved.encrypted_changes));
    }

    // Members are initialised in the order declared: the snapshot is made from the account and the
    // seeded workspace, so it has to come last.
    Account account;
    WorkspaceDocument seeded = seeded_workspace();
    EncryptedPayload snapshot = account.snapshot(seeded);
};

TEST_F(SavedChanges, ReachTheDocumentAsASaveComparingEveryRecord) {
    for (const auto& edit : every_kind_of_edit(seeded)) {
        SCOPED_TRACE(edit.name);
        Device full(account);
        Device named(account);
        const auto opened = open(full);
        // Both devices must stand at the same heads, because the saves below share one opened
        // workspace as their base.
        ASSERT_EQ(open(named).heads, opened.heads);
        auto projection = opened.workspace;
        edit.apply(projection);
        // An edit that changed nothing would make the comparisons below pass without testing
        // anything.
        ASSERT_NE(projection, opened.workspace);

        // With nullopt the save compares every record; the other device is told what to write.
        // Both must read back alike, and equal to the projection, so that they cannot agree on a
        // wrong result.
        const auto compared = succeeded(save(full, opened, projection, std::nullopt));
        const auto written = succeeded(save(named, opened, projection, edit.touched));
        EXPECT_EQ(*written.workspace, projection);
        EXPECT_EQ(read_back(written), read_back(compared));
        EXPECT_EQ(read_back(written), projection);
    }
}

TEST_F(SavedChanges, WriteNothingTheyDoNotName) {
    Device device(account);
    const auto opened = open(device);
    auto projection = opened.workspace;
    auto& edited_entry = projection.entries.begin()->second;
    edited_entry.observations = "named";
    auto& unnamed_contact = projection.contacts.begin()->second;
    unnamed_contact.first_name = "unnamed";
    projection.user_context = "unflagged";
    // The entry is named, while the contact is left out and scalar_fields is not set. The changed
    // contact and context are in the projection all the same, so the save must take its word from
    // this list.
    WorkspaceChanges touched;
    touched.entries.push_back(projection.entries.begin()->first);

    const auto saved = succeeded(save(device, opened, projection, touched));
    auto expected = opened.workspace;
    // Of the three edits, the entry's alone is expected in the changes that were written.
    expected.entries = projection.entries;
    EXPECT_EQ(read_back(saved), expected);
}

TEST_F(SavedChanges, NamingNothingUndoesAnEditTheLastSaveWrote) {
    for (const auto& edit : every_kind_of_edit(seeded)) {
        SCOPED_TRACE(edit.name);
        Device device(account);
        const auto opened = open(device);
        auto projection = opened.workspace;
        edit.apply(projection);
        const auto edited = succeeded(save(device, opened, projection, std::nullopt));
        ASSERT_EQ(read_back(edited), projection);
        // The projection goes back to the opened workspace on the same base heads. Compared with
        // the records as hydrated, it would show no difference and the edit would stay, so the
        // comparison has to be with what the first save left.
        const auto undone = device.send<SaveWorkspaceResponse>(
            SaveWorkspaceRequest{opened.heads, account.ring(),
                                 std::make_shared<const WorkspaceDocument>(opened.workspace),
                                 device.trace(), 2, std::nullopt});
        EXPECT_EQ(read_back(succeeded(undone)), opened.workspace);
    }
}

TEST_F(SavedChanges, NamingNothingUndoesARemoteChangeTheDocumentTookIn) {
    Device other(account);
    const auto base = open(other);
    auto remote = base.workspace;
    auto& remote_entry = remote.entries.begin()->second;
    remote_entry.observations = "remote";
    const auto version = *succeeded(save(other, base, remote, std::nullopt)).encrypted_changes;

    Device device(account);
    const auto opened = open(device);
    const auto applied =
        succeeded(device.apply({server_version(WorkspaceVersionKind::Change, version)}));
    ASSERT_EQ(applied.workspace, remote);
    // The base heads are those answered after the remote change was applied. They say the
    // projection already knows of that change, so the old text counts as a deliberate undo rather
    // than as an edit made without seeing it.
    const auto undone = succeeded(device.send<SaveWorkspaceResponse>(
        SaveWorkspaceRequest{applied.base_heads, account.ring(),
                             std::make_shared<const WorkspaceDocument>(opened.workspace),
                             device.trace(), 1, std::nullopt}));
    // A runtime comparing with the records it was hydrated with would find nothing to write here.
    ASSERT_TRUE(undone.encrypted_changes);
    EXPECT_EQ(engine::hydrate_document(
                  account.open(applied.accepted_snapshot, *undone.encrypted_changes)),
              opened.workspace);
}

// A save taken back leaves the runtime comparing the next save with the records of the document
// it went back to: a retry of the same edit, told nothing, is written again in full.
TEST_F(SavedChanges, ASaveAfterOneTakenBackWritesWhatDiffersFromTheDocumentItWentBackTo) {
    // The refused save runs both ways, comparing every record and naming its edits, because either
    // may update the records that the next save is compared with.
    for (const bool named : {false, true}) {
        for (const auto& edit : every_kind_of_edit(seeded)) {
            SCOPED_TRACE(edit.name + (named ? ", the refused save named it" : ""));
            Device device(account);
            const auto opened = open(device);
            auto projection = opened.workspace;
            edit.apply(projection);
            succeeded(save(device, opened, projection,
                           named ? std::optional(edit.touched) : std::nullopt));
            succeeded(device.send<TakeBackSaveResponse>(TakeBackSaveRequest{device.trace(), 1}));
            // An empty apply confirms that the edit is gone before the retry, so what is read back
            // below comes from the second save.
            ASSERT_EQ(succeeded(device.apply({})).workspace, opened.workspace);

            const auto retried = succeeded(device.send<SaveWorkspaceResponse>(SaveWorkspaceRequest{
                opened.heads, account.ring(), std::make_shared<const WorkspaceDocument>(projection),
                device.trace(), 2, std::nullopt}));
            // Had the runtime kept the refused save's records for comparison, the retry would look
            // unchanged and the edit would be lost.
            EXPECT_EQ(read_back(retried), projection);
        }
    }
}

}  // namespace
}  // namespace orvella::document_runtime::testing
