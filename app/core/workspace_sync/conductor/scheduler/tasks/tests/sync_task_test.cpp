// The sync task wrapper: events reach only the kind they belong to, the kind's commands answer
// as scheduler events tagged with the task id, and its completions become the scheduler's.
#include "app/core/workspace_sync/conductor/scheduler/tasks/sync_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/files/upload.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tests/context_lender.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {
namespace {

using api::ring::RingGeneration;
using effects::storage::response::StorageResponse;
using push_workspace_rekey_snapshot::PushWorkspaceRekeySnapshotTaskRequest;
using Payload = SyncTaskSchedulerEventPayload;
using TaskProbe = runtime::testing::Probe<SyncTaskSchedulerEvent>;
using Resolution = SyncTaskResolution<SyncTask>;
namespace task_samples = effects::storage::files::testing;

using TaskLender = scheduler::testing::ContextLender;

// A snapshot for ring 5 over cursor 10 of ring 4, with a deferred change of `deferred` bytes.
PushWorkspaceRekeySnapshotTaskRequest rekey_request(std::optional<std::size_t> deferred = {}) {
    // Stays empty without an argument, so the transition then has no deferred change to store
    // after the push.
    std::optional<effects::document::WorkspaceVersionDraft> draft;
    if (deferred) {
        draft = effects::document::WorkspaceVersionDraft{
            {api::workspace::versions::WorkspaceVersionKind::Change,
             {RingGeneration(5), task_samples::encrypted(*deferred)},
             {}},
            {{"deferred-head"}}};
    }
    // Ring 4 with cursor 10 is the base being replaced and ring 5 the one the snapshot is
    // encrypted for. The two differ so that a test can tell which one the task binds to.
    effects::document::WorkspaceVersionSubmission snapshot{
        api::id::WorkspaceVersionOperationId::generate(),
        {RingGeneration(4), api::workspace::versions::Cursor(10)},
        {{api::workspace::versions::WorkspaceVersionKind::Snapshot,
          {RingGeneration(5), task_samples::encrypted(8)},
          {}},
         {{"snapshot-head"}}}};
    // The request must be taken before the next statement moves the snapshot into the transition.
    auto push = snapshot.request();
    return {std::move(push), effects::document::files::WorkspaceRekeyTransition::awaiting(
                                 std::move(snapshot), std::move(draft))};
}

// Answers the document worker's taking back of a save whose upload was not stored.
auto taken_back() {
    // Returns a callable instead of a finished response, because the answer has to repeat the
    // trace of a request that does not exist until the task has sent it.
    return [](const TaskProbe& probe) {
        const auto& request = orvella::get<effects::document::TakeBackSaveRequest>(
            probe.request<effects::document::DocumentRequest>(0).value);
        return effects::document::DocumentResponse{effects::document::TakeBackSaveResponse{
            request.trace, effects::document::SaveTakenBack{}}};
    };
}

effects::http::HttpResult refused_with(std::uint16_t status, std::string body) {
    // Any status can be given, and the tests also pass 200 for an accepted push. What the helper
    // fixes is that the server answered at all, in contrast to the Err result of a lost
    // connection.
    return {effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
}

// Answers the document worker's save with changes to upload, or with its failure.
auto saved_with(
    Variant<effects::document::SavedWorkspace, effects::document::DocumentRuntimeError> result) {
    // The result is captured by value because the callable is run after this function has
    // returned.
    return [result](const TaskProbe& probe) {
        const auto& request = orvella::get<effects::document::SaveWorkspaceRequest>(
            probe.request<effects::document::DocumentRequest>(0).value);
        return effects::document::DocumentResponse{
            effects::document::SaveWorkspaceResponse{request.trace, result}};
    };
}

// Starts the task and answers each request it sends with the next reply, until it resolves.
template <class... Replies>
Resolution run(SyncTask task, const TaskLender& lender, Replies... replies) {
    auto [started, command] = SyncTask::start(std::move(task), lender.context());
    // Holds the task while it is running and is emptied for each update, which takes the task by
    // move. It stays empty once the task has resolved, and that ends the loop in settle.
    std::optional<SyncTask> running(std::move(started));
    auto probe = std::make_unique<TaskProbe>(std::move(command));
    std::optional<Resolution> resolution;
    // Feeds the task each event its command sends, whether answering a request or at once (a
    // record refused before any write is asked for), until it resolves or waits for an answer.
    const auto settle = [&] {
        // The step expression reads probe again after the body may have replaced it, so events
        // that the new command sends at once are handled in the same call. An empty list means
        // that the task now waits for the next reply.
        for (auto events = probe->take_events(); running && !events.empty();
             events = probe->take_events()) {
            // In this lambda the assertion leaves settle, not the whole test.
            ASSERT_EQ(events.size(), 1U);
            // Shows that the command's answers were tagged with the task's own id on their way to
            // the scheduler.
            EXPECT_EQ(events[0].task_id, running->id());
            auto updated = SyncTask::update(std::move(*running), std::move(events[0].payload),
                                            lender.context());
            running.reset();
            // Alternative 0 keeps the task going with a new command, whose requests need a probe
            // of their own; alternative 1 carries the resolution.
            if (auto* kept = orvella::get_if<0>(&updated.value)) {
                running.emplace(std::move(kept->task));
                probe = std::make_unique<TaskProbe>(std::move(kept->command));
            } else {
                resolution.emplace(std::move(orvella::get<1>(updated.value).resolution));
            }
        }
    };
    const auto deliver = [&](auto reply) {
        // A reply that can be called with the probe builds its answer from the outstanding
        // request; any other reply is passed on as it is. The choice is made at compile time
        // because the two have different types.
        if constexpr (std::is_invocable_v<decltype(reply), const TaskProbe&>) {
            EXPECT_TRUE(probe->answer(0, reply(*probe)));
        } else {
            EXPECT_TRUE(probe->answer(0, std::move(reply)));
        }
        settle();
    };
    (deliver(std::move(replies)), ...);
    // The replies were delivered from left to right, one for each request, so their order in a
    // call is the order of the task's steps. Too few of them leave the task unresolved, which this
    // reports.
    EXPECT_TRUE(resolution.has_value());
    return std::move(*resolution);
}

// Flattens a resolution into one line, so that a test compares the outcome and its reason in a
// single string.
std::string completion_summary(const Resolution& resolution) {
    const auto* completed = orvella::get_if<Resolution::Completed>(&resolution.value);
    // A retry or a wait for the disk has no completion to describe; tests that expect one inspect
    // the resolution directly.
    if (completed == nullptr) {
        return "not completed";
    }
    // Starts with the completion's own name and adds a detail for the three outcomes handled
    // below. Others stay bare, such as "local saved".
    std::string text(to_string(completed->completion));
    if (const auto* kept =
            orvella::get_if<SyncTaskCompletion::LocalSaveFailed>(&completed->completion.value)) {
        text += ": " + workspace_failure_reason(kept->failure);
    }
    if (const auto* failed =
            orvella::get_if<SyncTaskCompletion::Failed>(&completed->completion.value)) {
        text += ": " + workspace_failure_reason(failed->failure);
    } else if (const auto* ring = orvella::get_if<SyncTaskCompletion::RingConflict>(
                   &completed->completion.value)) {
        // A conflict shows the generation the server reported, for example "ring conflict: v7".
        text += ": v" + api::number::to_string(ring->server_ring_generation);
    }
    return text;
}

TEST(SyncTask, AnEventOfAnotherKindFailsTheTaskAsAnImpossibleResult) {
    const TaskLender lender;
    // Carries an error on purpose: the expected text names the impossible kind and never "late",
    // which shows that the foreign answer's contents are not used.
    const effects::document::RekeyWorkspaceResponse rekeyed{
        effects::document::DocumentTrace::from_task(4, lender.session_id),
        {effects::document::DocumentRuntimeError{
            effects::document::DocumentRuntimeError::Runtime{"late"}}}};
    struct Case {
        SyncTask task;
        Payload payload;
        std::string expected;
    };
    // The tasks are updated without having been started. The three foreign payloads are a server
    // answer, a document worker's answer and the retry timer, and the timer is described by the
    // operation it carries, here "push version".
    Case cases[] = {
        {SyncTask::pull_workspace_versions(
             4, {sync::VersionPullTarget::Snapshot{9, RingGeneration(5)}}),
         {Payload::PushWorkspaceAsset{{push_workspace_asset::PushWorkspaceAssetTaskEvent::Pushed{
             effects::http::types::EmptyCloudResponse{}}}}},
         "failed: pulling workspace versions produced impossible push workspace asset"},
        {SyncTask::cleanup_local_ring_generation(4, RingGeneration(5)),
         {Payload::StageWorkspaceRekeySnapshot{{rekeyed}}},
         "failed: cleaning local ring generations produced impossible rekey workspace"},
        {SyncTask::push_workspace_rekey_snapshot(4, rekey_request()),
         {Payload::ServerRetryTimerFired{SyncTaskResultKind::PushVersion}},
         "failed: pushing workspace rekey snapshot produced impossible push version"},
    };
    for (auto& entry : cases) {
        auto updated =
            SyncTask::update(std::move(entry.task), std::move(entry.payload), lender.context());
        // Index 1 is the resolved side; the test must stop here otherwise, because the next line
        // reads that alternative.
        ASSERT_EQ(updated.value.index(), 1U);
        auto& resolved = orvella::get<1>(updated.value);
        // A task failed this way asks for no further effect.
        EXPECT_TRUE(resolved.command.is_done());
        EXPECT_EQ(completion_summary(resolved.resolution), entry.expected);
    }
}

TEST(SyncTask, AServerRefusalOfARekeyPushBecomesAConflictAFailureOrARetry) {
    const TaskLender lender;
    const StorageResponse written{StorageResponse::Written{}};
    // The first reply accepts a storage write that comes before the request to the server. Both
    // refusals in this test have status 409, so the error named in the body decides the outcome:
    // this one becomes a ring conflict with the reported generation 7.
    EXPECT_EQ(completion_summary(run(SyncTask::push_workspace_rekey_snapshot(6, rekey_request()),
                                     lender, written,
                                     refused_with(409, R"({"error":"ringGenerationConflict",)"
                                                       R"("currentRingGeneration":7})"))),
              "ring conflict: v7");
    // The same status with a quota error is a final failure, and its text is built from the typed
    // error so that the test does not repeat that wording.
    EXPECT_EQ(
        completion_summary(run(SyncTask::push_workspace_rekey_snapshot(6, rekey_request()), lender,
                               written, refused_with(409, R"({"error":"storageQuotaExceeded"})"))),
        "failed: push version server failed: " +
            effects::http::types::to_string(
                effects::http::types::CloudError{effects::http::types::CloudError::Conflict{
                    {effects::http::types::CloudConflict::StorageQuotaExceeded{}}}}));

    // No HTTP response came back at all, so nothing is known about the server's decision and the
    // task is to be tried again.
    auto lost = run(SyncTask::push_workspace_rekey_snapshot(6, rekey_request()), lender, written,
                    effects::http::HttpResult{
                        effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}});
    const auto* retry = orvella::get_if<Resolution::Retry>(&lost.value);
    ASSERT_NE(retry, nullptr);
    // The retry hands back the same task under its old id and in its starting state "targeted", so
    // it can be started anew. The operation names the step that failed.
    EXPECT_EQ(retry->retry.task.id(), 6U);
    EXPECT_EQ(retry->retry.task.task_status().text(), "targeted");
    EXPECT_EQ(retry->retry.operation, SyncTaskResultKind::PushVersion);
    // No picture is involved, so there is no asset transfer to set aside along with the retry.
    EXPECT_FALSE(retry->retry.asset_target.has_value());
}

// The disk's refusal sets the re-key push aside at the step it refused, for the storage retry; a
// follow-up too large to store would be refused again every time, so it ends the workspace.
TEST(SyncTask, ARekeyPushWaitsForTheDiskUnlessItsOwnRecordCannotBeStored) {
    const TaskLender lender;
    const StorageResponse written{StorageResponse::Written{}};
    // The failure kind is given explicitly; the expected failure further down has to carry both it
    // and the message unchanged.
    const StorageResponse full{StorageResponse::Error{
        "No space left on device", effects::storage::StorageFailureKind::DiskFull}};
    // The write before the push succeeds, the server accepts with cursor 11, and the write that
    // follows the acceptance is refused.
    auto refused = run(SyncTask::push_workspace_rekey_snapshot(6, rekey_request()), lender, written,
                       refused_with(200, R"({"cursor":11})"), full);
    const auto* waiting = orvella::get_if<Resolution::AwaitingDisk>(&refused.value);
    ASSERT_NE(waiting, nullptr) << completion_summary(refused);
    EXPECT_EQ(waiting->task.id(), 6U);
    // The task keeps the step it had reached, unlike a lost push, which goes back to "targeted".
    // The server has already accepted the snapshot by then.
    EXPECT_EQ(waiting->task.task_status().text(), "storing finalizing transition");
    // Ring 5 is the ring of the snapshot, not ring 4 of its base.
    EXPECT_EQ(to_string(waiting->task.ring_binding()), "v5");
    EXPECT_EQ(waiting->failure,
              (WorkspaceFailure{WorkspaceFailure::Storage{
                  SyncStorageOperation::WriteWorkspaceRekey, "No space left on device",
                  effects::storage::StorageFailureKind::DiskFull}}));
    EXPECT_FALSE(waiting->target.has_value());

    // The deferred change alone is as large as the whole stored upload may be, so whatever the
    // encoding adds puts it over the limit.
    const auto oversized = rekey_request(effects::storage::files::upload::maximum_upload_size);
    // Here the write after the acceptance succeeds and the next request is answered with NotFound.
    // The follow-up is then refused while it is being encoded, before a write is requested, which
    // is why no reply is listed for it.
    EXPECT_EQ(completion_summary(run(SyncTask::push_workspace_rekey_snapshot(6, oversized), lender,
                                     written, refused_with(200, R"({"cursor":11})"), written,
                                     StorageResponse{StorageResponse::NotFound{}})),
              "failed: write pending upload storage failed: encode: workspace upload exceeds the "
              "storage limit");
}

TEST(SyncTask, OnlyAStorageFailureOfALocalSaveThatMaySucceedLaterKeepsTheDocumentForAnother) {
    const TaskLender lender;
    const auto document = std::make_shared<const documents::workspace::WorkspaceDocument>(
        documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                              {"a", "p", "g", "n"}));
    // Builds a fresh task for each run, since run consumes the one it is given; the document
    // itself is shared between them.
    const auto save = [&document] {
        return SyncTask::save_workspace_locally(2, {document, std::nullopt, std::nullopt}, {},
                                                {{"base"}}, 5);
    };
    const effects::document::SavedWorkspace changed{
        document, task_samples::encrypted(9), {{"h1"}}, 5};
    // Three steps: the document worker returns changes, storage refuses to write them, and the
    // worker takes the save back. The outcome is "local save failed" rather than "failed".
    EXPECT_EQ(
        completion_summary(run(save(), lender, saved_with(changed),
                               StorageResponse{StorageResponse::Error{"disk full"}}, taken_back())),
        "local save failed: write pending upload storage failed: disk full");
    // The shell's text decides nothing, whatever it says.
    EXPECT_EQ(completion_summary(run(save(), lender, saved_with(changed),
                                     StorageResponse{StorageResponse::Error{"encode: disk full"}},
                                     taken_back())),
              "local save failed: write pending upload storage failed: encode: disk full");
    // An upload past the storage limit of the local files would be too large again next time.
    const effects::document::SavedWorkspace oversized{
        document,
        task_samples::encrypted(effects::storage::files::upload::maximum_upload_size),
        {{"h1"}},
        5};
    // There is no storage reply between the two, because the upload is refused during encoding and
    // no write is requested. The save is still taken back, but the outcome is the final "failed".
    EXPECT_EQ(completion_summary(run(save(), lender, saved_with(oversized), taken_back())),
              "failed: write pending upload storage failed: encode: workspace upload exceeds the "
              "storage limit");
    const effects::document::DocumentRuntimeError broken{
        effects::document::DocumentRuntimeError::Encrypt{"no recipients"}};
    // The worker itself failed, so no upload was produced and the task ends without asking for the
    // save to be taken back.
    EXPECT_EQ(completion_summary(run(save(), lender, saved_with(broken))),
              "failed: save workspace document runtime failed: " + broken.to_string());
    // A successful write ends the task after two replies.
    EXPECT_EQ(completion_summary(run(save(), lender, saved_with(changed),
                                     StorageResponse{StorageResponse::Written{}})),
              "local saved");
}

TEST(SyncTask, TheFactsTheSchedulerReadsOfEachKind) {
    const auto pull = SyncTask::pull_workspace_versions(
        1, {sync::VersionPullTarget::Snapshot{9, RingGeneration(5)}});
    const auto stage = SyncTask::stage_workspace_rekey_snapshot(2, conductor::testing::ring_of(6),
                                                                {}, std::nullopt);
    // Its base is ring 4 and its snapshot ring 5, so the expected "v5" below shows that the
    // binding follows the snapshot.
    const auto push = SyncTask::push_workspace_rekey_snapshot(3, rekey_request());
    struct Case {
        // A reference suffices because the three tasks are locals that outlive the table.
        const SyncTask& task;
        SyncTaskKind kind;
        int priority;
        std::string binding;
        std::string status;
    };
    // None of the tasks has been started, hence "targeted" throughout. Lower priorities run first,
    // so the push at 0 precedes the staging at 1 and the version pull at 4.
    const Case cases[] = {
        {pull, SyncTaskKind::PullWorkspaceVersions, 4, "v5", "targeted"},
        {stage, SyncTaskKind::StageWorkspaceRekeySnapshot, 1, "v6", "targeted"},
        {push, SyncTaskKind::PushWorkspaceRekeySnapshot, 0, "v5", "targeted"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.task.kind(), entry.kind);
        EXPECT_EQ(entry.task.dispatch_priority(), entry.priority);
        EXPECT_EQ(to_string(entry.task.ring_binding()), entry.binding);
        EXPECT_EQ(entry.task.task_status().text(), entry.status);
    }
}

// A save runs beside a task only while the task waits for nothing but the server: a picture's
// transfer while its bytes are on the way, not while it reads or writes the device's files.
TEST(SyncTask, APictureTransferWaitsOnlyForTheServerWhileItsBytesAreOnTheWay) {
    const TaskLender lender;
    const auto asset = api::id::WorkspaceAssetDocumentId::generate();
    const auto public_id = api::id::WorkspaceAssetPublicId::generate();
    // Factories rather than tasks, because starting a task consumes it and the loop needs one it
    // can move from.
    const std::function<SyncTask()> transfers[] = {
        [&] {
            return SyncTask::pull_workspace_asset(
                4, {{asset,
                     documents::assets::AssetContentHash::from_hex(std::string(64, 'a')).value(),
                     std::nullopt},
                    {public_id, asset},
                    RingGeneration(3)});
        },
        [&] {
            return SyncTask::push_workspace_asset(
                5, {asset, public_id, api::id::RequestId::generate(), RingGeneration(3)});
        },
    };
    for (const auto& transfer : transfers) {
        auto task = transfer();
        // Before the start no request is out, so neither transfer can be waiting for the server.
        EXPECT_FALSE(task.awaits_server()) << task.task_status().text();
        auto [started, command] = SyncTask::start(std::move(task), lender.context());
        const TaskProbe probe(std::move(command));
        // Reads the first request that the start sent out, as text, to learn whether the transfer
        // began with the server or with the device's files.
        const auto first = model::testing::request_text(probe, 0);
        // Compares the two facts instead of fixing a value for each transfer: a first request
        // beginning with "GET " must go with awaits_server() being true, and any other first
        // request with false.
        EXPECT_EQ(started.awaits_server(), first.starts_with("GET ")) << first;
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
