// Staging a re-key snapshot: one re-key request to the document worker, and the snapshot with or
// without deferred change material, or the failure, it ends with.
#include "app/core/workspace_sync/conductor/scheduler/tasks/stage_workspace_rekey_snapshot/stage_workspace_rekey_snapshot_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot {
namespace {

using ::testing::ElementsAre;
using StageProbe = runtime::testing::Probe<StageWorkspaceRekeySnapshotTaskEvent>;
using StageCompletion = StageWorkspaceRekeySnapshotTaskState::Completion;
namespace stage_samples = effects::storage::files::testing;

// A fixed, well-formed id, so that dereferencing the parse result holds and the request can be
// compared with a known value.
const auto orphan =
    *api::id::WorkspaceAssetDocumentId::from_str("00000000-0000-4000-8000-0000000000a1");

// Builds a state for ring 5 with one orphaned reference. The phase is not given and keeps its
// default, Targeted, which both start and the early-answer test depend on.
StageWorkspaceRekeySnapshotTaskState staged_task(bool with_pending_upload) {
    std::optional<effects::document::WorkspaceUpload> pending;
    if (with_pending_upload) {
        pending = stage_samples::workspace_upload(effects::document::WorkspaceUploadPhase::Pending,
                                                  {"local"}, {});
    }
    return {conductor::testing::ring_of(5, true).recipients,
            api::ring::RingGeneration(5),
            {orphan},
            std::move(pending)};
}

// Stands for the worker's successful answer. The snapshot's heads and the pending change's heads
// are named differently, "snapshot" and "deferred", so a test would notice if update swapped them.
effects::document::RemoteUpdate rekeyed_workspace(bool with_pending_change) {
    std::optional<effects::document::PendingUpload> pending;
    if (with_pending_change) {
        pending = effects::document::PendingUpload{stage_samples::encrypted(5), {{"deferred"}}};
    }
    return {documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                  {"a", "p", "g", "n"}),
            stage_samples::encrypted(9),
            {{"snapshot"}},
            std::move(pending)};
}

// Starts the task and answers its one request with `result`.
struct StagedRun {
    // Kept so that a test can check what was asked of the worker as well as how the task ended.
    effects::document::RekeyWorkspaceRequest request;
    StageCompletion completion;
};

// Drives the task through its whole life: start, one request taken from the probe, one answer, and
// update with the event that the answer produced. Passing the error alternative as the result
// exercises the failing path with the same steps.
StagedRun run_stage(
    StageWorkspaceRekeySnapshotTaskState task,
    Variant<effects::document::RemoteUpdate, effects::document::DocumentRuntimeError> result) {
    auto started = StageWorkspaceRekeySnapshotTaskState::start(
        std::move(task), 12, effects::document::SessionId::generate());
    // Shows that start returns the state already in its second phase, which update requires.
    EXPECT_EQ(to_string(started.state),
              "staging workspace rekey snapshot (rekeying workspace snapshot)");
    StageProbe probe(std::move(started.command));
    // Index 0 is the first request of the command; taking it as a RekeyWorkspaceRequest also
    // checks its type.
    auto request = orvella::get<effects::document::RekeyWorkspaceRequest>(
        probe.request<effects::document::DocumentRequest>(0).value);
    EXPECT_EQ(request.trace.sync_task_id, 12U);
    // The answer echoes the request's own trace, as a reply to that request would.
    EXPECT_TRUE(probe.answer(
        0, effects::document::DocumentResponse{
               effects::document::RekeyWorkspaceResponse{request.trace, std::move(result)}}));
    // The event comes out of the command's own response mapping rather than being built by hand,
    // so that mapping is tested too.
    auto event = probe.take_events().at(0);
    return {std::move(request), StageWorkspaceRekeySnapshotTaskState::update(
                                    std::move(started.state), std::move(event))};
}

TEST(StageWorkspaceRekeySnapshotTask, WithoutAPendingUploadTheSnapshotComesAlone) {
    log::testing::RecordCapture capture("info");
    auto run = run_stage(staged_task(false), rekeyed_workspace(false));
    // The recipients are compared in their wrapped form, since start wraps the state's plain list
    // before it sends it.
    EXPECT_EQ(run.request.recipients,
              encryption::recipient::Recipients(conductor::testing::ring_of(5, true).recipients));
    EXPECT_THAT(run.request.removed_assets, ElementsAre(orphan));
    EXPECT_FALSE(run.request.pending_upload.has_value());
    const auto& staged = orvella::get<StageCompletion::Completed>(run.completion.value).payload;
    EXPECT_EQ(staged.snapshot.heads, (effects::document::DocumentHeads{{"snapshot"}}));
    EXPECT_EQ(staged.ring_generation, api::ring::RingGeneration(5));
    EXPECT_FALSE(staged.deferred_draft.has_value());
    // The first info record is the one start writes, and it still says "targeted" because logging
    // comes before the phase change. The single orphan shows up as the count "1".
    const auto started = capture.records(log::Level::info).at(0);
    EXPECT_EQ(started.message, "staging workspace rekey snapshot (targeted)");
    EXPECT_THAT(started.fields, ::testing::Contains(log::Field("orphaned_asset_references", "1")));
}

// Covers the path where the answer holds a pending change: the draft must carry the target
// generation 5, no bindings, and the change's own heads.
TEST(StageWorkspaceRekeySnapshotTask, AnUnsentChangeBecomesADeferredChangeInTheTargetRing) {
    auto run = run_stage(staged_task(true), rekeyed_workspace(true));
    ASSERT_TRUE(run.request.pending_upload.has_value());
    const auto& staged = orvella::get<StageCompletion::Completed>(run.completion.value).payload;
    ASSERT_TRUE(staged.deferred_draft.has_value());
    const auto& draft = *staged.deferred_draft;
    EXPECT_EQ(draft.kind(), api::workspace::versions::WorkspaceVersionKind::Change);
    EXPECT_EQ(draft.ring_generation(), api::ring::RingGeneration(5));
    EXPECT_TRUE(draft.version.asset_bindings.empty());
    // The heads must be "deferred"; "snapshot" here would mean that the draft had taken the heads
    // of the accepted snapshot.
    EXPECT_EQ(draft.checkpoint, (effects::document::DocumentHeads{{"deferred"}}));
}

// Two different failures: a refusal by the worker after a proper start, and an answer given to a
// state that was never started.
TEST(StageWorkspaceRekeySnapshotTask, ARefusalOrAnEarlyAnswerFailsTheTask) {
    using completion::TaskFailure;
    const effects::document::DocumentRuntimeError refused{
        effects::document::DocumentRuntimeError::Decrypt{"no key"}};
    // The worker's error must reach the failure unchanged, under the RekeyWorkspace operation.
    auto run = run_stage(staged_task(false), refused);
    EXPECT_EQ(
        orvella::get<StageCompletion::Failed>(run.completion.value).failure,
        (TaskFailure{TaskFailure::DocumentRuntime{SyncTaskResultKind::RekeyWorkspace, refused}}));

    // Installed after the first run, so the warnings it collects belong to the early answer alone.
    log::testing::RecordCapture capture("info");
    // The answer itself is a success, which shows that the Targeted phase by itself makes update
    // fail the task.
    auto early = StageWorkspaceRekeySnapshotTaskState::update(
        staged_task(false), {effects::document::RekeyWorkspaceResponse{
                                effects::document::DocumentTrace::from_task(
                                    12, effects::document::SessionId::generate()),
                                rekeyed_workspace(false)}});
    EXPECT_EQ(orvella::get<StageCompletion::Failed>(early.value).failure,
              (TaskFailure{TaskFailure::ImpossibleResult{SyncTaskResultKind::RekeyWorkspace}}));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("sync task failed on impossible result"));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::stage_workspace_rekey_snapshot
