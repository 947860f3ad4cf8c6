// Cleaning one asset material: its whole directory is removed, and a removal that fails or an
// answer before the start ends the task as failed.
#include "app/core/workspace_sync/conductor/scheduler/tasks/cleanup_local_workspace_asset/cleanup_local_workspace_asset_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset {
namespace {

using ::testing::ElementsAre;
using AssetCleanupProbe = runtime::testing::Probe<CleanupLocalWorkspaceAssetTaskEvent>;
using AssetCleanupCompletion = CleanupLocalWorkspaceAssetTaskState::Completion;
using effects::storage::response::StorageDeleteResponse;
using effects::storage::response::StorageResponse;

// The material, both status texts and the expected path all use this one id, so the tests show
// that the task names the directory and the status after the same document.
constexpr auto cleaned_id = "00000000-0000-4000-8000-0000000000c7";

// Each call builds an equal value, which lets a test hand one to the task and compare the returned
// payload with a fresh one. The hash is 64 hex digits, and the document id differs from the public
// id, so a path built from the wrong one would show.
assets::WorkspaceAssetMaterial obsolete_material() {
    return {*api::id::WorkspaceAssetDocumentId::from_str(cleaned_id),
            *api::id::WorkspaceAssetPublicId::from_str("bb000000-0000-4000-8000-000000000002"),
            *documents::assets::AssetContentHash::from_hex(std::string(64, 'e')),
            documents::assets::AssetContentExtension::from("png").value(),
            api::ring::RingGeneration(3),
            assets::WorkspaceAssetMaterial::Accepted{}};
}

// What one run leaves behind: the requests sent, the status between start and answer, and how the
// task ended.
struct AssetCleanupRun {
    std::vector<std::string> requests;
    std::string status;
    AssetCleanupCompletion completion;
};

// Runs the task from start to completion with one storage answer. The requests are noted before
// the answer is given, so they show what the start alone sent out.
AssetCleanupRun clean_with(StorageResponse answer) {
    auto started = CleanupLocalWorkspaceAssetTaskState::start(
        {{obsolete_material()}}, model::testing::sample_scope().workspace_directory());
    AssetCleanupProbe probe(std::move(started.command));
    auto requests = model::testing::request_texts(probe);
    EXPECT_TRUE(probe.answer(0, std::move(answer)));
    // Read before update, which takes the state by move.
    auto status = task_status(started.state);
    return {std::move(requests), std::move(status),
            CleanupLocalWorkspaceAssetTaskState::update(std::move(started.state),
                                                        probe.take_events().at(0))};
}

TEST(CleanupLocalWorkspaceAssetTask, RemovesTheWholeAssetDirectoryAndReportsTheMaterial) {
    // A state built from the cleanup alone has the default phase, Targeted, so this is the status
    // before any start.
    EXPECT_EQ(task_status({{obsolete_material()}}), std::string("targeted for ") + cleaned_id);
    auto run = clean_with({StorageResponse::Removed{}});
    // ElementsAre with one entry also proves that nothing else is requested: one removal of the
    // directory, with no listing or deletion file by file.
    EXPECT_THAT(run.requests, ElementsAre("remove " + model::testing::sample_account_directory +
                                          "/workspace/v3/assets/" + cleaned_id));
    EXPECT_EQ(run.status, std::string("removing material for ") + cleaned_id);
    // The payload returns the whole material, not just its id, because the conductor must compare
    // it with what its map holds by then.
    EXPECT_EQ(
        orvella::get<AssetCleanupCompletion::Completed>(run.completion.value).payload.material,
        obsolete_material());
}

TEST(CleanupLocalWorkspaceAssetTask, AFailedRemovalOrAnEarlyAnswerFailsTheTask) {
    using completion::TaskFailure;
    auto run = clean_with({StorageResponse::Error{"busy"}});
    EXPECT_EQ(
        orvella::get<AssetCleanupCompletion::Failed>(run.completion.value).failure,
        (TaskFailure{TaskFailure::Storage{SyncStorageOperation::DeleteAssetMaterial, "busy"}}));

    // The capture begins after the failed removal, so the warning expected below can come from the
    // early answer alone.
    log::testing::RecordCapture capture("info");
    // This state was never started. The answer reports a successful deletion and is still refused,
    // because the phase decides whether an answer can be taken.
    auto early = CleanupLocalWorkspaceAssetTaskState::update(
        {{obsolete_material()}}, {StorageDeleteResponse{StorageDeleteResponse::Deleted{}}});
    EXPECT_EQ(orvella::get<AssetCleanupCompletion::Failed>(early.value).failure,
              (TaskFailure{TaskFailure::ImpossibleResult{SyncTaskResultKind::StorageDelete}}));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("sync task failed on impossible local workspace asset cleanup result"));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::cleanup_local_workspace_asset
