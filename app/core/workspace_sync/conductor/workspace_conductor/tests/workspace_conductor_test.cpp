// The conductor over the open workspace: what an edit and the save state show as the sync
// status, and what a fresh client snapshot does to the ring file, the re-key state and the pull.
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/people/user/update.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/tests/open_workspace.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Status = WorkspaceConductorSyncStatus;

// A fixed day handed to each edit, so that no result here depends on the clock.
const auto conductor_day = temporal::date::Date::from_str_unchecked("2026-03-10");

using domain::people::user::update::UpdateUserOperation;

// Makes one local edit through the same `apply_operation` a real edit takes, and raises the
// document's edit generation by one. It does not flush, so a caller that wants the save request
// must flush itself. The ASSERT needs a void function and leaves only this helper when it fails;
// the calling test runs on.
void rename_user(WorkspaceConductor& conductor, std::string name) {
    ASSERT_TRUE(conductor.apply_operation(
        UpdateUserOperation::profile(
            domain::people::user::update::TextPatch::changed(std::move(name)), {}, {}),
        conductor_day));
}

// Answers the one save request `probe` holds as a worker that wrote the snapshot as it was and
// found nothing new to upload, and hands the conductor what follows.
void saved_as_it_was(WorkspaceConductor& conductor,
                     runtime::testing::Probe<WorkspaceConductorEvent>& probe,
                     const ConductorInputs& inputs) {
    // `save` refers to the request held by `probe`. Its trace, workspace and edit generation are
    // echoed in the answer below, so the conductor can match the answer to the save it has
    // running.
    const auto& save = orvella::get<effects::document::SaveWorkspaceRequest>(
        probe.request<effects::document::DocumentRequest>(0).value);
    // The empty optional stands where a payload of changes to store would be, so nothing is left
    // to upload. The echoed edit generation is the one the save was asked for: answering 2 while
    // the document stands at 3 leaves the later edit unsaved.
    ASSERT_TRUE(probe.answer(
        0,
        effects::document::DocumentResponse{effects::document::SaveWorkspaceResponse{
            save.trace, effects::document::SavedWorkspace{
                            save.workspace, std::nullopt, {{"h1"}}, save.local_edit_generation}}}));
    // Answering only makes the probe yield events; the conductor learns of the save when they go
    // through `update`. The command that `update` returns is dropped here, so a test that wants
    // the next save has to flush again.
    for (auto& event : probe.take_events()) {
        EXPECT_FALSE(conductor.update(std::move(event), inputs).failure.has_value());
    }
}

// A conductor over a one-contact workspace accepted at `generation`, cursor 5, with the ring
// file at `ring_generation`.
WorkspaceConductor conductor_at(std::uint32_t generation, std::uint32_t ring_generation) {
    // The generation is used twice below, for the accepted version and again as the last value
    // beside it. `ring_generation` is separate and reaches only the ring file. The tests pass 3
    // for both, which gives a workspace with no re-key to do.
    const api::ring::RingGeneration accepted(generation);
    // The same head "h0" is given for the document and for the synced state, so there is no
    // difference to save or upload and the conductor starts as Synced.
    BootstrappedWorkspace bootstrapped{one_contact_workspace(),
                                       {{"h0"}},
                                       effects::document::SessionId::generate(),
                                       {},
                                       {{"h0"},
                                        {accepted,
                                         api::workspace::versions::WorkspaceVersionKind::Snapshot,
                                         api::workspace::versions::Cursor(5),
                                         {}},
                                        accepted},
                                       std::nullopt,
                                       std::nullopt,
                                       std::nullopt};
    auto [conductor, command] = WorkspaceConductor::start(
        std::move(bootstrapped), ring::RingFilePersistence(ring_of(ring_generation)),
        model::testing::sample_scope().workspace_directory());
    // Starting from a ring file that is already there must ask for nothing. This also lets the
    // tests count requests from zero.
    EXPECT_EQ(runtime::testing::Probe<WorkspaceConductorEvent>(std::move(command)).request_count(),
              0U);
    // The move is needed: `conductor` is a structured binding, which a plain return would not move
    // from by itself.
    return std::move(conductor);
}

// The sample active snapshot with its ring and its workspace head moved.
api::client::ClientSnapshot snapshot_with(std::uint32_t ring_generation,
                                          std::uint32_t workspace_generation,
                                          std::uint32_t cursor) {
    // The ring and the workspace head are set apart because they can differ on a server: ring 4
    // with a head still on ring 3 is a ring change whose re-key has not happened yet.
    auto snapshot = model::testing::sample_snapshot(api::client::ClientAccessState::Active);
    auto& active = orvella::get<api::client::ClientSnapshot::Active>(snapshot.value);
    // The sync part is copied out of its box, changed and boxed again. `active` refers into
    // `snapshot`, so the assignment at the end changes the snapshot that is returned.
    auto sync = *active.sync;
    sync.ring = {api::ring::RingGeneration(ring_generation), {first_recipient()}};
    sync.workspace = {api::ring::RingGeneration(workspace_generation),
                      api::workspace::versions::Cursor(cursor)};
    active.sync = api::Box<api::client::SyncSnapshot>(std::move(sync));
    return snapshot;
}

// The status must turn to Saving with the edit itself. Nothing is flushed here, so no save request
// has been made when it is checked.
TEST(WorkspaceConductor, AnEditShowsAsSavingUntilItIsSaved) {
    auto conductor = conductor_at(3, 3);
    // Pins the whole starting state that the other tests build on: ring file and workspace both on
    // ring 3, no re-key, nothing to save.
    EXPECT_EQ(to_string(conductor),
              "ring ring file v3, rekey idle, workspace ring v3, working document, save clean");
    EXPECT_EQ(conductor.sync_status(), Status::Synced);

    rename_user(conductor, "Ann");
    EXPECT_EQ(conductor.document().cache().document().user_first_name, "Ann");
    EXPECT_EQ(conductor.document().edit_generation(), 1U);
    EXPECT_EQ(conductor.sync_status(), Status::Saving);
    EXPECT_EQ(to_string(conductor.sync_status()), "saving");
}

// Each row starts from ring 3 and cursor 5 and takes one snapshot. What is checked is what
// `reconcile_with_snapshot` does alone, without a flush; that is why the last row is Syncing and
// yet lists only the ring file write and no GET.
TEST(WorkspaceConductor, AClientSnapshotMovesTheRingAndParksOrSkipsARekey) {
    const auto directory = model::testing::sample_scope().workspace_directory();
    struct Case {
        const char* name;
        std::uint32_t ring;
        std::uint32_t workspace;
        std::uint32_t cursor;
        std::vector<std::string> requests;
        std::string rekey;
        Status status;
        // The messages expected at info level from the conductor's own log target, in order. An
        // empty list means that it must log none.
        std::vector<std::string> infos;
    };
    const std::string write_v4 =
        "write " + directory.ring_file(api::ring::RingGeneration(4)).path().value;
    // A newer ring is written to disk in both of the last rows; the head decides the rest. With
    // ring 4 and head 3 the workspace still needs its re-key, so one is left pending. With ring 4
    // and head 4 at cursor 9, someone has re-keyed already, and a second re-key here would be
    // needless: the state stays idle and the 4 versions past cursor 5 are to be pulled.
    const Case cases[] = {
        {"the same ring and head", 3, 3, 5, {}, "idle", Status::Synced, {}},
        {"a newer ring over an older workspace",
         4,
         3,
         5,
         {write_v4},
         "pending ring v4",
         Status::Rekeying,
         {}},
        {"a newer ring whose workspace is already re-keyed and ahead",
         4,
         4,
         9,
         {write_v4},
         "idle",
         Status::Syncing,
         {"remote workspace already has current-ring snapshot; pulling instead of local rekey"}},
    };
    for (const auto& entry : cases) {
        // Opened anew for each row and before the conductor is made, so that a row sees its own
        // records and none of the row before.
        log::testing::RecordCapture capture("info");
        auto conductor = conductor_at(3, 3);
        auto command = conductor.reconcile_with_snapshot(
            snapshot_with(entry.ring, entry.workspace, entry.cursor),
            model::testing::sample_scope());
        runtime::testing::Probe<WorkspaceConductorEvent> probe(std::move(command));
        EXPECT_EQ(model::testing::request_texts(probe), entry.requests) << entry.name;
        EXPECT_EQ(rekey_state::to_string(conductor.ring_sync().rekey), entry.rekey) << entry.name;
        EXPECT_EQ(conductor.sync_status(), entry.status) << entry.name;
        std::vector<std::string> infos;
        // Other parts may log at info level too, so the records are narrowed to the conductor's
        // target before the exact comparison.
        for (const auto& record : capture.records(log::Level::info)) {
            if (record.target == "workspace_sync::conductor") {
                infos.push_back(record.message);
            }
        }
        EXPECT_EQ(infos, entry.infos) << entry.name;
    }
}

// A server head behind the cursor this device accepted (a server put back to a backup, a
// listing that once ran ahead of it), or on a ring older than the one the workspace was re-keyed
// to (a server put back to before the ring changed, or to between a ring change and its re-key),
// is not believed: the server's workspace is read again from the first version of the ring its
// head stands on, once while that read is under way.
TEST(WorkspaceConductor, AServerHeadBehindTheAcceptedCursorIsReadAgainFromTheFirstVersion) {
    struct Case {
        const char* name;
        std::uint32_t ring;
        std::uint32_t head_ring;
        std::uint32_t cursor;
        std::vector<std::string> requests;
        Status status;
        // How many times the warning about a server that is behind must appear over both polls. It
        // is signed, as is the count from `std::count_if`.
        long rereads;
    };
    // The accepted place is ring 3, cursor 5. On ring 3 the cursor decides: 3 is behind and is
    // read without `afterCursor`, 9 is ahead and is read after 5, and 5 asks for nothing. On an
    // older ring the cursor does not matter: 9 and 5 both lead to a full read. The last row, ring
    // 2 with its head on ring 1, shows that the request names the head's ring and not the
    // snapshot's.
    const Case cases[] = {
        {"behind", 3, 3, 3, {"GET v2/workspace/versions?ringGeneration=3"}, Status::Syncing, 1},
        {"ahead",
         3,
         3,
         9,
         {"GET v2/workspace/versions?ringGeneration=3&afterCursor=5"},
         Status::Syncing,
         0},
        {"at the cursor", 3, 3, 5, {}, Status::Synced, 0},
        {"on an older ring, ahead",
         2,
         2,
         9,
         {"GET v2/workspace/versions?ringGeneration=2"},
         Status::Syncing,
         1},
        {"on an older ring, at the cursor",
         2,
         2,
         5,
         {"GET v2/workspace/versions?ringGeneration=2"},
         Status::Syncing,
         1},
        {"on an older ring, its head on the ring before",
         2,
         1,
         4,
         {"GET v2/workspace/versions?ringGeneration=1"},
         Status::Syncing,
         1},
    };
    const ConductorInputs inputs{model::testing::sample_scope(), {}, conductor_identity()};
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        auto conductor = conductor_at(3, 3);
        // The same snapshot comes twice, as from two polls. The second must neither warn again nor
        // add a second read, which the count of one warning and the single GET below check. What
        // the polls themselves return is left unanswered.
        for (int poll = 0; poll < 2; ++poll) {
            (void)runtime::testing::Probe<WorkspaceConductorEvent>(
                conductor.reconcile_with_snapshot(
                    snapshot_with(entry.ring, entry.head_ring, entry.cursor),
                    model::testing::sample_scope()));
        }
        // The read is only noted while reconciling; the flush turns it into a request.
        runtime::testing::Probe<WorkspaceConductorEvent> probe(conductor.flush(inputs));
        EXPECT_EQ(model::testing::request_texts(probe), entry.requests) << entry.name;
        EXPECT_EQ(conductor.sync_status(), entry.status) << entry.name;
        const auto warnings = capture.records(log::Level::warn);
        const auto rereads =
            std::count_if(warnings.begin(), warnings.end(), [](const auto& record) {
                // Only the start of the message is matched, so its details may change without
                // breaking the test. Changing these opening words would make the count zero.
                return record.message.starts_with("the server's workspace is behind");
            });
        EXPECT_EQ(rereads, entry.rereads) << entry.name;
    }
}

// Follows one save through its states: clean, saving, saving with a redo noted, dirty, saving
// again. At most one save runs at a time, and edits made meanwhile wait for the next flush after
// its answer.
TEST(WorkspaceConductor, AFlushSavesTheEditsMadeBeforeItOnceAndTheEditsDuringTheSaveNext) {
    auto conductor = conductor_at(3, 3);
    const ConductorInputs inputs{model::testing::sample_scope(), {}, conductor_identity()};
    runtime::testing::Probe<WorkspaceConductorEvent> idle(conductor.flush(inputs));
    EXPECT_EQ(idle.request_count(), 0U);

    // Two edits before one flush make a single save, which carries the latest name and edit
    // generation 2.
    rename_user(conductor, "Ann");
    rename_user(conductor, "Bea");
    runtime::testing::Probe<WorkspaceConductorEvent> first(conductor.flush(inputs));
    EXPECT_THAT(model::testing::request_texts(first), ElementsAre("document"));
    // A reference into the request held by `first`, so it can be read again after the next edit to
    // see that the running save did not change.
    const auto& save = orvella::get<effects::document::SaveWorkspaceRequest>(
        first.request<effects::document::DocumentRequest>(0).value);
    EXPECT_EQ(save.workspace->user_first_name, "Bea");
    EXPECT_EQ(save.local_edit_generation, 2U);
    EXPECT_EQ(active_document::to_string(conductor.document().save_state()), "saving (redo=false)");
    EXPECT_EQ(conductor.sync_status(), Status::Saving);

    // Edit 3 arrives while the save of generation 2 is running. The flush must not send a second
    // save beside it; it only turns the redo flag on.
    rename_user(conductor, "Cy");
    runtime::testing::Probe<WorkspaceConductorEvent> during(conductor.flush(inputs));
    EXPECT_EQ(during.request_count(), 0U);
    EXPECT_EQ(active_document::to_string(conductor.document().save_state()), "saving (redo=true)");
    // The running save keeps the document as it was at the flush.
    EXPECT_EQ(save.workspace->user_first_name, "Bea");

    // A failed ASSERT inside the helper would end only the helper, so this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(saved_as_it_was(conductor, first, inputs));
    // The answer is for generation 2 and the document is at 3, so it is dirty and not clean. The
    // answer also carries "Bea", which must not replace the newer "Cy".
    EXPECT_EQ(active_document::to_string(conductor.document().save_state()), "dirty");
    EXPECT_EQ(conductor.document().cache().document().user_first_name, "Cy");

    runtime::testing::Probe<WorkspaceConductorEvent> next(conductor.flush(inputs));
    ASSERT_THAT(model::testing::request_texts(next), ElementsAre("document"));
    const auto& again = orvella::get<effects::document::SaveWorkspaceRequest>(
        next.request<effects::document::DocumentRequest>(0).value);
    EXPECT_EQ(again.workspace->user_first_name, "Cy");
    EXPECT_EQ(again.local_edit_generation, 3U);
}

// A save tells the worker what the edits since the last save touched, so that it writes those
// records alone rather than comparing every one; the first save after opening tells nothing.
TEST(WorkspaceConductor, ASaveAfterASaveNamesTheRecordsItsEditsTouched) {
    auto conductor = conductor_at(3, 3);
    const ConductorInputs inputs{model::testing::sample_scope(), {}, conductor_identity()};
    rename_user(conductor, "Ann");
    runtime::testing::Probe<WorkspaceConductorEvent> first(conductor.flush(inputs));
    ASSERT_THAT(model::testing::request_texts(first), ElementsAre("document"));
    const auto& save = orvella::get<effects::document::SaveWorkspaceRequest>(
        first.request<effects::document::DocumentRequest>(0).value);
    // No earlier save has been answered, so there is nothing the edits could be counted from and
    // the field stays empty.
    EXPECT_FALSE(save.changes.has_value());
    // The answer sets the point from which the next save counts its changes. Without it the flush
    // below would find a save still running and send none.
    ASSERT_NO_FATAL_FAILURE(saved_as_it_was(conductor, first, inputs));

    // The sample workspace holds one contact, so the first key is the one to edit.
    const auto contact = conductor.document().cache().document().contacts.begin()->first;
    ASSERT_TRUE(conductor.apply_operation(
        domain::people::contact::update::UpdateContactOperation::patch(
            contact, domain::people::contact::TextPatch::changed("Margaret"), {}, {}, {}),
        conductor_day));
    runtime::testing::Probe<WorkspaceConductorEvent> next(conductor.flush(inputs));
    ASSERT_THAT(model::testing::request_texts(next), ElementsAre("document"));
    const auto& again = orvella::get<effects::document::SaveWorkspaceRequest>(
        next.request<effects::document::DocumentRequest>(0).value);
    // The comparison is exact: this one contact and the scalar fields, with no other record
    // marked. The expected value is built from a default one, so a mark on anything else fails the
    // test.
    documents::workspace::WorkspaceChanges touched;
    touched.contacts = {contact};
    touched.scalar_fields = true;
    EXPECT_EQ(again.changes, touched);
}

TEST(WorkspaceConductor, ARingFileWriteAnswerSettlesTheRingFile) {
    auto conductor = conductor_at(3, 3);
    // Ring 4 with its head also on ring 4 at the accepted cursor 5: no local re-key is parked and
    // nothing lies ahead, which leaves the ring file write as the single request.
    runtime::testing::Probe<WorkspaceConductorEvent> probe(
        conductor.reconcile_with_snapshot(snapshot_with(4, 4, 5), model::testing::sample_scope()));
    ASSERT_EQ(probe.request_count(), 1U);
    // The conductor takes the new ring at once and marks it as being written; the mark goes only
    // with the answer.
    EXPECT_EQ(ring::to_string(conductor.ring_sync().ring_file), "v4 (writing)");
    const ConductorInputs inputs{model::testing::sample_scope(), {}, conductor_identity()};
    // The answer is handed in directly as an event instead of through `probe`, so the test covers
    // `update` alone.
    auto updated = conductor.update(
        {WorkspaceConductorEvent::RingFileWritten{effects::storage::response::StorageWriteResponse{
            effects::storage::response::StorageWriteResponse::Written{}}}},
        inputs);
    EXPECT_FALSE(updated.failure.has_value());
    EXPECT_EQ(ring::to_string(conductor.ring_sync().ring_file), "v4");
    EXPECT_EQ(to_string(WorkspaceConductorEvent{WorkspaceConductorEvent::RingFileWritten{
                  effects::storage::response::StorageWriteResponse{
                      effects::storage::response::StorageWriteResponse::Written{}}}}),
              "ring file written: written");
}

// A conductor whose requests are all answered here: the document worker saves, with changes to
// store or with none, and takes a refused save back; the disk takes every write or refuses it as
// `refusal` says; the storage retry timers fire when the test says. Every event is followed by a
// flush, as in the ready model.
class RefusingDiskRoad {
  public:
    using Probe = runtime::testing::Probe<WorkspaceConductorEvent>;

    void flush() { issue(conductor_.flush(inputs_)); }

    // Answers every request but the timers', and what the answers set off.
    void settle() {
        // Answers put new requests at the back of the queue, so this runs until nothing more
        // follows. Timers are set aside and not answered: against a disk that keeps refusing, each
        // one fired would arm another and the loop would not end.
        while (!outstanding_.empty()) {
            // The pair is copied before it is popped, so the shared pointer keeps the probe alive
            // while its request is answered.
            auto [probe, index] = outstanding_.front();
            outstanding_.pop_front();
            if (probe->is_request<effects::time::TimeRequest>(index)) {
                timers_.emplace_back(probe, index);
            } else if (probe->is_request<effects::storage::StorageRequest>(index)) {
                answer(probe, index,
                       storage_answer(probe->request<effects::storage::StorageRequest>(index)));
            } else {
                answer(probe, index,
                       document_answer(probe->request<effects::document::DocumentRequest>(index)));
            }
        }
    }

    // The timers armed so far fire, and what follows settles.
    void fire_timers() {
        // The list is emptied before the timers fire, so afterwards it holds only those armed by
        // what followed. With one timer fired and one armed again, `armed_timers` gives 1 and not
        // 2.
        for (auto [probe, index] : std::exchange(timers_, {})) {
            // The answer must carry the id of the timer that asked.
            const auto& notify = orvella::get<effects::time::TimeRequest::NotifyAfter>(
                probe->request<effects::time::TimeRequest>(index).value);
            answer(probe, index,
                   effects::time::TimeResponse{
                       effects::time::TimeResponse::DurationElapsed{notify.id}});
        }
        settle();
    }

    WorkspaceConductor& conductor() { return conductor_; }
    // Counts the timers that `settle` has set aside. One whose request is still queued is not in
    // it yet.
    std::size_t armed_timers() const { return timers_.size(); }

    // Empty means that the disk takes writes. It is looked at for each write, so a test can change
    // it between two steps.
    std::optional<effects::storage::StorageFailureKind> refusal;
    // Whether a save's answer carries a payload to be written to disk. Turned off, it plays a
    // worker that found nothing new.
    bool saves_store_changes = true;
    // The paths of the writes tried, refused or not.
    std::vector<std::string> writes;

  private:
    effects::document::DocumentResponse document_answer(
        const effects::document::DocumentRequest& request) {
        using namespace effects::document;
        if (const auto* save = orvella::get_if<SaveWorkspaceRequest>(&request.value)) {
            std::optional<encryption::encrypted_payload::EncryptedPayload> changes;
            if (saves_store_changes) {
                changes = effects::storage::files::testing::encrypted(9);
            }
            return {SaveWorkspaceResponse{
                save->trace,
                SavedWorkspace{
                    save->workspace, std::move(changes), {{"h1"}}, save->local_edit_generation}}};
        }
        // Any document request other than a save is expected to be the one that takes a refused
        // save back, and that always succeeds here.
        const auto& take_back = orvella::get<TakeBackSaveRequest>(request.value);
        return {TakeBackSaveResponse{take_back.trace, SaveTakenBack{}}};
    }

    effects::storage::response::StorageResponse storage_answer(
        const effects::storage::StorageRequest& request) {
        using effects::storage::response::StorageResponse;
        const auto* write =
            orvella::get_if<effects::storage::StorageRequest::Write>(&request.value);
        // Apart from writes, only deletes are expected. They succeed even while `refusal` is set,
        // since it is about writes alone.
        if (write == nullptr) {
            EXPECT_TRUE(orvella::holds_alternative<effects::storage::StorageRequest::DeleteFile>(
                request.value));
            return {StorageResponse::Deleted{}};
        }
        // Noted before the refusal is looked at, so that refused attempts are counted too.
        writes.push_back(write->path.value);
        if (refusal) {
            return {StorageResponse::Error{"refused", *refusal}};
        }
        return {StorageResponse::Written{}};
    }

    template <class Response>
    void answer(const std::shared_ptr<Probe>& probe, std::size_t index, Response response) {
        // Taken before the answer, since answering may let the same command go on and issue more
        // requests. Only those from this index on are new; queueing from zero would answer old
        // requests twice.
        const auto issued = probe->request_count();
        ASSERT_TRUE(probe->answer(index, std::move(response)));
        enqueue(probe, issued);
        // For each event the update's own command is queued before the flush that follows it. Both
        // only queue, so nothing is answered from in here and `settle` stays the one loop that
        // drives the requests.
        for (auto& event : probe->take_events()) {
            auto updated = conductor_.update(std::move(event), inputs_);
            EXPECT_FALSE(updated.failure.has_value());
            issue(std::move(updated.command));
            flush();
        }
    }

    // Each command gets its own probe, shared by the queue entries and timers that point into it,
    // so it lives until the last of them is gone. A command without requests adds nothing.
    void issue(runtime::Command<WorkspaceConductorEvent> command) {
        enqueue(std::make_shared<Probe>(std::move(command)), 0);
    }

    void enqueue(const std::shared_ptr<Probe>& probe, std::size_t from) {
        for (auto index = from; index < probe->request_count(); ++index) {
            outstanding_.emplace_back(probe, index);
        }
    }

    WorkspaceConductor conductor_ = conductor_at(3, 3);
    // Must stay above `inputs_`, which is built from it: members are initialised in the order they
    // are declared.
    effects::storage::files::layout::LocalClientScope scope_ = model::testing::sample_scope();
    ConductorInputs inputs_{scope_, {}, conductor_identity()};
    // Requests waiting for an answer, oldest first, each as its probe and its index in that probe.
    std::deque<std::pair<std::shared_ptr<Probe>, std::size_t>> outstanding_;
    std::vector<std::pair<std::shared_ptr<Probe>, std::size_t>> timers_;
};

// A refused save is taken back whole, so its retry has nothing left to store and writes nothing:
// the status still says why the disk refused until a write passes. The conductor tries the disk
// itself, once on each storage retry timer, and stops once the disk took the write.
TEST(WorkspaceConductor, TheStatusSaysTheDiskRefusedUntilAWritePasses) {
    const auto directory = model::testing::sample_scope().workspace_directory();
    // The upload file of ring 3, the ring this conductor starts on. It is where the changes of the
    // first save go.
    const auto pending = directory.pending_upload(api::ring::RingGeneration(3)).path().value;
    const auto probe = directory.disk_probe().value;
    // The two kinds of refusal must show as different statuses; everything else runs the same for
    // both.
    const struct {
        effects::storage::StorageFailureKind refusal;
        Status status;
    } disks[] = {{effects::storage::StorageFailureKind::DiskFull, Status::DiskFull},
                 {effects::storage::StorageFailureKind::NotWritable, Status::CannotSave}};
    for (const auto& disk : disks) {
        SCOPED_TRACE(to_string(disk.status));
        RefusingDiskRoad road;
        road.refusal = disk.refusal;
        rename_user(road.conductor(), "Ann");
        road.flush();
        // One pass runs the whole failure: the save returns changes, their write is refused, the
        // save is taken back and a retry timer is armed. The edit is undone with it, so the name
        // reads "Ada" again and not "Ann".
        road.settle();
        EXPECT_THAT(road.writes, ElementsAre(pending));
        EXPECT_EQ(road.conductor().document().cache().document().user_first_name, "Ada");
        EXPECT_EQ(road.conductor().sync_status(), disk.status);

        // The save taken back left nothing to store.
        road.saves_store_changes = false;
        // Two rounds show that the retry keeps going: each timer leads to one write of the probe
        // file, the refusal leaves the status as it was, and exactly one new timer is armed.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            // Cleared so that the check below sees the writes of this round alone.
            road.writes.clear();
            road.fire_timers();
            EXPECT_THAT(road.writes, ElementsAre(probe));
            EXPECT_EQ(road.conductor().sync_status(), disk.status) << "still refusing";
            EXPECT_EQ(road.armed_timers(), 1U);
        }

        // The timer armed by the last refused round is still waiting. It fires against a disk that
        // now takes writes, and that single probe write clears the status and arms no further
        // timer.
        road.refusal.reset();
        road.writes.clear();
        road.fire_timers();
        EXPECT_THAT(road.writes, ElementsAre(probe));
        EXPECT_EQ(road.conductor().sync_status(), Status::Synced);
        EXPECT_EQ(road.armed_timers(), 0U);
        // `writes` is not cleared before this flush, so it must still hold just the one probe
        // write: with the disk working again, a flush sets off no more tries.
        road.flush();
        road.settle();
        EXPECT_THAT(road.writes, ElementsAre(probe)) << "tried again once it took a write";
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
