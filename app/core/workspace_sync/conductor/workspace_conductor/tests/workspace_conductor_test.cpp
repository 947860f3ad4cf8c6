// The conductor over the open workspace: what an edit and the save state show as the sync
// status, and what a fresh client snapshot does to the ring file, the re-key state and the pull.
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/domain/people/user/update.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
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

const auto conductor_day = temporal::date::Date::from_str_unchecked("2026-03-10");

using domain::people::user::update::UpdateUserOperation;

void rename_user(WorkspaceConductor& conductor, std::string name) {
    ASSERT_TRUE(conductor.apply_operation(
        UpdateUserOperation::profile(
            domain::people::user::update::TextPatch::changed(std::move(name)), {}, {}),
        conductor_day));
}

// A conductor over a one-contact workspace accepted at `generation`, cursor 5, with the ring
// file at `ring_generation`.
WorkspaceConductor conductor_at(std::uint32_t generation, std::uint32_t ring_generation) {
    const api::ring::RingGeneration accepted(generation);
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
    EXPECT_EQ(runtime::testing::Probe<WorkspaceConductorEvent>(std::move(command)).request_count(),
              0U);
    return std::move(conductor);
}

// The sample active snapshot with its ring and its workspace head moved.
api::client::ClientSnapshot snapshot_with(std::uint32_t ring_generation,
                                          std::uint32_t workspace_generation,
                                          std::uint32_t cursor) {
    auto snapshot = model::testing::sample_snapshot(api::client::ClientAccessState::Active);
    auto& active = orvella::get<api::client::ClientSnapshot::Active>(snapshot.value);
    auto sync = *active.sync;
    sync.ring = {api::ring::RingGeneration(ring_generation), {first_recipient()}};
    sync.workspace = {api::ring::RingGeneration(workspace_generation),
                      api::workspace::versions::Cursor(cursor)};
    active.sync = api::Box<api::client::SyncSnapshot>(std::move(sync));
    return snapshot;
}

TEST(WorkspaceConductor, AnEditShowsAsSavingUntilItIsSaved) {
    auto conductor = conductor_at(3, 3);
    EXPECT_EQ(to_string(conductor),
              "ring ring file v3, rekey idle, workspace ring v3, working document, save clean");
    EXPECT_EQ(conductor.sync_status(), Status::Synced);

    rename_user(conductor, "Ann");
    EXPECT_EQ(conductor.document().cache().document().user_first_name, "Ann");
    EXPECT_EQ(conductor.document().edit_generation(), 1U);
    EXPECT_EQ(conductor.sync_status(), Status::Saving);
    EXPECT_EQ(to_string(conductor.sync_status()), "saving");
}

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
        std::vector<std::string> infos;
    };
    const std::string write_v4 =
        "write " + directory.ring_file(api::ring::RingGeneration(4)).path().value;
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
        for (const auto& record : capture.records(log::Level::info)) {
            if (record.target == "workspace_sync::conductor") {
                infos.push_back(record.message);
            }
        }
        EXPECT_EQ(infos, entry.infos) << entry.name;
    }
}

TEST(WorkspaceConductor, AFlushSavesTheEditsMadeBeforeItOnceAndTheEditsDuringTheSaveNext) {
    auto conductor = conductor_at(3, 3);
    const ConductorInputs inputs{model::testing::sample_scope(), {}, conductor_identity()};
    runtime::testing::Probe<WorkspaceConductorEvent> idle(conductor.flush(inputs));
    EXPECT_EQ(idle.request_count(), 0U);

    rename_user(conductor, "Ann");
    rename_user(conductor, "Bea");
    runtime::testing::Probe<WorkspaceConductorEvent> first(conductor.flush(inputs));
    EXPECT_THAT(model::testing::request_texts(first), ElementsAre("document"));
    const auto& save = orvella::get<effects::document::SaveWorkspaceRequest>(
        first.request<effects::document::DocumentRequest>(0).value);
    EXPECT_EQ(save.workspace->user_first_name, "Bea");
    EXPECT_EQ(save.local_edit_generation, 2U);
    EXPECT_EQ(active_document::to_string(conductor.document().save_state()), "saving (redo=false)");
    EXPECT_EQ(conductor.sync_status(), Status::Saving);

    rename_user(conductor, "Cy");
    runtime::testing::Probe<WorkspaceConductorEvent> during(conductor.flush(inputs));
    EXPECT_EQ(during.request_count(), 0U);
    EXPECT_EQ(active_document::to_string(conductor.document().save_state()), "saving (redo=true)");
    // The running save keeps the document as it was at the flush.
    EXPECT_EQ(save.workspace->user_first_name, "Bea");

    // The worker wrote the snapshot as it was and found nothing new to upload.
    ASSERT_TRUE(first.answer(
        0,
        effects::document::DocumentResponse{effects::document::SaveWorkspaceResponse{
            save.trace, effects::document::SavedWorkspace{
                            save.workspace, std::nullopt, {{"h1"}}, save.local_edit_generation}}}));
    for (auto& event : first.take_events()) {
        EXPECT_FALSE(conductor.update(std::move(event), inputs).failure.has_value());
    }
    EXPECT_EQ(active_document::to_string(conductor.document().save_state()), "dirty");
    EXPECT_EQ(conductor.document().cache().document().user_first_name, "Cy");

    runtime::testing::Probe<WorkspaceConductorEvent> next(conductor.flush(inputs));
    ASSERT_THAT(model::testing::request_texts(next), ElementsAre("document"));
    const auto& again = orvella::get<effects::document::SaveWorkspaceRequest>(
        next.request<effects::document::DocumentRequest>(0).value);
    EXPECT_EQ(again.workspace->user_first_name, "Cy");
    EXPECT_EQ(again.local_edit_generation, 3U);
}

TEST(WorkspaceConductor, ARingFileWriteAnswerSettlesTheRingFile) {
    auto conductor = conductor_at(3, 3);
    runtime::testing::Probe<WorkspaceConductorEvent> probe(
        conductor.reconcile_with_snapshot(snapshot_with(4, 4, 5), model::testing::sample_scope()));
    ASSERT_EQ(probe.request_count(), 1U);
    EXPECT_EQ(ring::to_string(conductor.ring_sync().ring_file), "v4 (writing)");
    const ConductorInputs inputs{model::testing::sample_scope(), {}, conductor_identity()};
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

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
