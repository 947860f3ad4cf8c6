// The sync task scheduler's rules: queueing and coalescing, dispatch order and the ring check,
// results routed by task id, and how yields, retries, exhaustion and conflicts are settled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tests/context_lender.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tests/fake_task.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::testing {

effects::document::WorkspaceUpload upload_in(RingGeneration generation,
                                             std::vector<WorkspaceAssetBinding> bindings) {
    effects::document::WorkspaceUpload upload{effects::storage::files::testing::encrypted(3), {}};
    upload.metadata.operation_id = api::id::WorkspaceVersionOperationId::generate();
    upload.metadata.basis = {generation, api::workspace::versions::Cursor(2)};
    upload.metadata.ring_generation = generation;
    upload.metadata.asset_bindings = std::move(bindings);
    return upload;
}

SyncTaskCompletion fake_failure() {
    return {SyncTaskCompletion::Failed{
        {WorkspaceFailure::MissingUpload{effects::document::WorkspaceUploadPhase::Pending}}}};
}

FakeTask::Update FakeTask::update(FakeTask task, FakePayload payload, const SyncTaskContext&) {
    using Resolution = SyncTaskResolution<FakeTask>;
    const auto resolved = [](Resolution resolution) {
        return Update{
            typename Update::Resolved{runtime::Command<FakeEvent>::done(), std::move(resolution)}};
    };
    const effects::http::types::CloudError offline{
        effects::http::types::CloudError::NetworkError{"offline"}};
    switch (payload.reply) {
        case Reply::Continue:
        case Reply::AwaitServer:
            task.awaits_server_ = payload.reply == Reply::AwaitServer;
            return Update{typename Update::Continue{std::move(task), {}}};
        case Reply::Complete:
            return resolved({Resolution::Completed{{SyncTaskCompletion::UploadDrainFinished{}}}});
        case Reply::Fail:
            return resolved({Resolution::Completed{fake_failure()}});
        case Reply::Yield: {
            auto continuation = commit_pending_workspace_version(task.id_, task.bindings_,
                                                                 *task.generation_, false);
            SyncTaskCompletion::CommittedPendingWorkspaceVersion committed;
            committed.accepted.ring_generation = *task.generation_;
            return resolved({Resolution::Yielded{{std::move(committed)}, std::move(continuation)}});
        }
        case Reply::Retry:
        case Reply::Throttled:
        case Reply::RetryThenFail:
        case Reply::Missing: {
            auto again = task;
            again.started_ = false;
            auto operation = SyncTaskResultKind::PullWorkspaceVersions;
            if (is_commit(task.kind_)) {
                again = commit_pending_workspace_version(task.id_, task.bindings_,
                                                         *task.generation_, true);
                operation = SyncTaskResultKind::PushVersion;
            } else if (task.asset_target_) {
                operation = task.kind_ == SyncTaskKind::PushWorkspaceAsset
                                ? SyncTaskResultKind::PushWorkspaceAsset
                                : SyncTaskResultKind::PullWorkspaceAsset;
            }
            std::optional<SyncTaskCompletion> once_exhausted;
            if (payload.reply == Reply::RetryThenFail) {
                once_exhausted = fake_failure();
            }
            const effects::http::types::CloudError throttled{
                effects::http::types::CloudError::TooManyRequests{300}};
            return resolved({Resolution::Retry{
                {std::move(again), task.asset_target_,
                 payload.reply == Reply::Throttled ? throttled : offline, operation,
                 std::move(once_exhausted), payload.reply == Reply::Missing}}});
        }
        case Reply::RingConflict:
            return resolved(
                {Resolution::RingConflict{RingGeneration(9), upload_in(RingGeneration(3))}});
        case Reply::WorkspaceConflict:
            return resolved({Resolution::WorkspaceConflict{
                {effects::http::types::CloudConflict::SnapshotRequired{}},
                upload_in(RingGeneration(4))}});
        case Reply::YieldStage: {
            std::optional<effects::document::WorkspaceUpload> carried;
            if (payload.rewritten) {
                carried = upload_in(RingGeneration(3));
            }
            return resolved({Resolution::Yielded{
                {SyncTaskCompletion::UploadDrainFinished{}},
                stage_workspace_rekey_snapshot(task.id_, conductor::testing::ring_of(3), {},
                                               std::move(carried))}});
        }
        case Reply::DiskRefused: {
            auto again = task;
            again.started_ = false;
            return resolved({Resolution::AwaitingDisk{
                std::move(again),
                {WorkspaceFailure::Storage{SyncStorageOperation::WriteAcceptedWorkspace,
                                           "No space left on device",
                                           effects::storage::StorageFailureKind::DiskFull}}}});
        }
        case Reply::Pulled:
            break;
    }
    const RingGeneration generation(3);
    tasks::PullWorkspaceVersionsTaskPayload pulled{
        {{},
         {},
         generation,
         9,
         {{}, effects::storage::files::testing::encrypted(5), {}, generation},
         effects::document::SessionId::generate()},
        std::nullopt};
    if (payload.rewritten) {
        pulled.pending_upload = upload_in(RingGeneration(3));
    }
    return resolved(
        {Resolution::Completed{{SyncTaskCompletion::WorkspaceVersionsPulled{std::move(pulled)}}}});
}

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using FakeProbe = runtime::testing::Probe<FakeEvent>;

const auto first_asset =
    api::id::WorkspaceAssetDocumentId::from_str("0a000000-0000-4000-8000-0000000000a1").value();
const auto first_public =
    api::id::WorkspaceAssetPublicId::from_str("0b000000-0000-4000-8000-0000000000b1").value();
const auto first_request =
    api::id::RequestId::from_str("0c000000-0000-4000-8000-0000000000c1").value();

// A refusal that asked for a wait, which an answer to another request ends, and a fault, whose
// back-off no other answer ends.
struct WaitCase {
    const char* name;
    Reply refusal;
    bool ends;
};
const WaitCase wait_cases[]{{"throttled", Reply::Throttled, true},
                            {"offline", Reply::Retry, false}};

class Scheduling : public ::testing::Test {
  protected:
    // Tasks are bound to v3 unless a test says otherwise.
    Scheduling() { lender.ring = conductor::testing::ring_of(3); }

    FakeScheduler::Outcome dispatch() {
        return scheduler.dispatch_next_inner(lender.context(), {});
    }
    FakeScheduler::Outcome answer(std::uint64_t task_id, Reply reply, bool rewritten = false) {
        return scheduler.update({FakePayload{reply, rewritten, std::nullopt}, task_id},
                                lender.context());
    }
    // An answer the server gave: the request went through.
    FakeScheduler::Outcome answered(std::uint64_t task_id, Reply reply) {
        return scheduler.update({FakePayload{reply, false, std::nullopt, true}, task_id},
                                lender.context());
    }
    std::optional<std::uint64_t> active_id() const {
        const auto& active = scheduler.active_task();
        return active ? std::optional<std::uint64_t>(active->id()) : std::nullopt;
    }
    // The picture transfer running beside the active task.
    std::optional<std::uint64_t> transfer_id() const {
        const auto& transfer = scheduler.transfer_task();
        return transfer ? std::optional<std::uint64_t>(transfer->id()) : std::nullopt;
    }
    // The task running in either slot, the versions' first.
    std::optional<std::uint64_t> running_id() const {
        return active_id() ? active_id() : transfer_id();
    }
    // The lane a task's retry waits in.
    const FakeScheduler::Lane& lane_of(std::uint64_t task_id) const {
        const auto* parked = scheduler.transfer_lane().parked();
        return parked != nullptr && parked->task_id == task_id ? scheduler.transfer_lane()
                                                               : scheduler.server_lane();
    }
    // Dispatches and completes every task that may run, the versions' slot first; their ids in
    // the order they ran.
    std::vector<std::uint64_t> run_all() {
        std::vector<std::uint64_t> order;
        for (dispatch(); running_id(); dispatch()) {
            order.push_back(*running_id());
            answer(*running_id(), Reply::Complete);
        }
        return order;
    }
    // The same for the versions' slot alone: what runs while a picture transfer waits.
    std::vector<std::uint64_t> run_versions() {
        std::vector<std::uint64_t> order;
        for (dispatch(); active_id(); dispatch()) {
            order.push_back(*active_id());
            answer(*active_id(), Reply::Complete);
        }
        return order;
    }
    std::vector<SyncTaskKind> queued_kinds() const {
        std::vector<SyncTaskKind> kinds;
        for (const auto& task : scheduler.queue()) {
            kinds.push_back(task.kind());
        }
        return kinds;
    }
    std::uint64_t save() { return scheduler.schedule_save_workspace_locally({}, {}, {}, 1); }
    std::uint64_t pull(std::uint32_t generation = 3) {
        return *scheduler.observe_remote_workspace(
            {VersionPullTarget::Snapshot{9, RingGeneration(generation)}});
    }
    std::optional<std::uint64_t> push_asset(std::uint32_t generation = 3) {
        return scheduler.schedule_push_workspace_asset(
            {first_asset, first_public, first_request, RingGeneration(generation)});
    }
    assets::WorkspaceAssetFetch fetch(std::uint32_t generation = 3) const {
        return {{first_asset,
                 documents::assets::AssetContentHash::from_hex(std::string(64, 'a')).value(),
                 std::nullopt},
                {first_public, first_asset},
                RingGeneration(generation)};
    }
    // Fails the active task with a retryable error and lets the lane give up after five
    // attempts; the outcome of the last failure.
    FakeScheduler::Outcome exhaust_retries(Reply retry = Reply::Retry,
                                           std::optional<std::uint64_t> task = std::nullopt) {
        const auto id = task ? *task : *running_id();
        auto outcome = answer(id, retry);
        for (int attempt = 0; attempt < 5; ++attempt) {
            scheduler.update(FakeTask::timer_fired(id, lane_of(id).parked()->operation),
                             lender.context());
            EXPECT_TRUE(active_id() == id || transfer_id() == id);
            outcome = answer(id, retry);
        }
        return outcome;
    }
    // A picture download met `refusal`, until it was set aside with `set_aside`, then a push met
    // it too and waits in the versions' lane: their ids.
    std::pair<std::uint64_t, std::uint64_t> download_and_push_refused(Reply refusal,
                                                                      bool set_aside) {
        scheduler = FakeScheduler{};
        const auto download = *scheduler.schedule_pull_workspace_asset(fetch());
        dispatch();
        EXPECT_EQ(transfer_id(), download);
        if (set_aside) {
            exhaust_retries(refusal);
        } else {
            answer(download, refusal);
        }
        const auto commit = scheduler.schedule_commit_pending_workspace_version(
            upload_in(RingGeneration(3)), false);
        dispatch();
        EXPECT_EQ(active_id(), commit);
        answer(commit, refusal);
        return {download, commit};
    }

    log::testing::RecordCapture capture{"info"};
    ContextLender lender;
    FakeScheduler scheduler;
};

std::string completion_text(const FakeScheduler::Outcome& outcome) {
    return outcome.completion ? std::string(to_string(*outcome.completion)) : "none";
}

TEST_F(Scheduling, TwoQueuedSavesLeaveTheNewerAndARunningSaveIsNotTouched) {
    const auto first = save();
    dispatch();
    const auto second = save();
    const auto third = save();
    EXPECT_EQ(active_id(), first);
    ASSERT_EQ(scheduler.queue().size(), 1U);
    EXPECT_EQ(scheduler.queue().front().id(), third);
    EXPECT_NE(second, third);
    const auto records = capture.records(log::Level::info);
    std::vector<std::string> coalesced;
    for (const auto& record : records) {
        if (record.message == "queueing local workspace save") {
            coalesced.push_back(record.fields.at(1).value);
        }
    }
    EXPECT_THAT(coalesced, ElementsAre("0", "0", "1"));
}

TEST_F(Scheduling, OneDrainAtATimeTakesTheNewestUpload) {
    const WorkspaceAssetBinding binding{first_public, first_asset};
    const auto queued =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    EXPECT_EQ(scheduler.schedule_commit_pending_workspace_version(
                  upload_in(RingGeneration(4), {binding}), false),
              queued);
    ASSERT_EQ(scheduler.queue().size(), 1U);
    EXPECT_EQ(scheduler.queue().front().ring_binding(),
              tasks::RingBinding::bound(RingGeneration(4)));
    EXPECT_THAT(scheduler.queue().front().bindings(), ElementsAre(binding));

    lender.ring = conductor::testing::ring_of(4);
    dispatch();
    EXPECT_EQ(active_id(), queued);
    EXPECT_EQ(
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(4)), false),
        queued);
    EXPECT_TRUE(scheduler.queue().empty());

    // Parked in the lane, then parked as the drain: still the same task.
    answer(queued, Reply::Retry);
    EXPECT_EQ(
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(4)), false),
        queued);
    scheduler.update(FakeTask::timer_fired(queued, SyncTaskResultKind::PushVersion),
                     lender.context());
    for (int attempt = 2; attempt <= 5; ++attempt) {
        answer(queued, Reply::Retry);
        scheduler.update(FakeTask::timer_fired(queued, SyncTaskResultKind::PushVersion),
                         lender.context());
    }
    EXPECT_EQ(completion_text(answer(queued, Reply::Retry)), "upload drain paused");
    ASSERT_TRUE(scheduler.parked_upload_drain() != nullptr);
    EXPECT_EQ(scheduler.schedule_commit_pending_workspace_version(
                  upload_in(RingGeneration(5), {binding}), false),
              queued);
    EXPECT_EQ(scheduler.parked_upload_drain()->ring_binding(),
              tasks::RingBinding::bound(RingGeneration(5)));
    EXPECT_TRUE(scheduler.queue().empty());
}

// The picture transfers take their own slot, by their own priorities, beside the versions' work:
// the asset pull runs at once beside the save; local work on the pictures waits for it, and the
// commit naming the pushed picture for the push.
TEST_F(Scheduling, TasksRunByPriorityAndEqualPrioritiesInQueueOrder) {
    const auto commit = scheduler.schedule_commit_pending_workspace_version(
        upload_in(RingGeneration(3), {{first_public, first_asset}}), false);
    const auto push = *push_asset();
    const auto first_pull = pull();
    const auto recovered =
        scheduler.schedule_recovered_workspace_upload_drain(RingGeneration(3), {}, true);
    const auto saved = save();
    const auto cleanup = *scheduler.schedule_cleanup_local_ring_generation(RingGeneration(3));
    const auto fetched = *scheduler.schedule_pull_workspace_asset(fetch());
    EXPECT_THAT(run_all(),
                ElementsAre(saved, recovered, first_pull, fetched, cleanup, push, commit));

    // Two commits cannot be queued at once; two pulls coalesce. Equal priorities: asset pulls.
    const auto second_asset =
        api::id::WorkspaceAssetDocumentId::from_str("0a000000-0000-4000-8000-0000000000a2").value();
    auto other = fetch();
    other.binding.document_id = second_asset;
    const auto one = *scheduler.schedule_pull_workspace_asset(fetch());
    const auto two = *scheduler.schedule_pull_workspace_asset(other);
    EXPECT_THAT(run_all(), ElementsAre(one, two));
}

TEST_F(Scheduling, ThePriorityOfEachKind) {
    using K = SyncTaskKind;
    const std::vector<std::tuple<K, bool, int>> table{{K::PushWorkspaceRekeySnapshot, false, 0},
                                                      {K::StageWorkspaceRekeySnapshot, false, 1},
                                                      {K::SaveWorkspaceLocally, false, 2},
                                                      {K::CommitTargeted, true, 3},
                                                      {K::CommitRunning, true, 3},
                                                      {K::PullWorkspaceVersions, false, 4},
                                                      {K::CleanupLocalWorkspaceAsset, false, 5},
                                                      {K::PullWorkspaceAsset, false, 6},
                                                      {K::RekeyWorkspaceAsset, false, 7},
                                                      {K::PushWorkspaceAsset, false, 8},
                                                      {K::CommitTargeted, false, 9},
                                                      {K::CommitRunning, false, 9},
                                                      {K::CleanupLocalRingGeneration, false, 10}};
    for (const auto& [kind, raised, priority] : table) {
        EXPECT_EQ(tasks::dispatch_priority(kind, raised), priority) << tasks::task_name(kind);
    }
}

TEST_F(Scheduling, TheRingCheckOfEachWorkKind) {
    using W = tasks::RingWorkKind;
    using C = tasks::RingCheck;
    const auto bound = [](std::uint32_t generation) {
        return tasks::RingBinding::bound(RingGeneration(generation));
    };
    // The current ring is v3; bindings to v3, v4 and v2.
    const std::vector<std::tuple<W, C, C, C>> table{
        {W::Operate, C::Run, C::Wait, C::Drop},
        {W::Retire, C::Run, C::Wait, C::Run},
        {W::Converge, C::Run, C::Run, C::Drop},
    };
    for (const auto& [kind, same, newer, older] : table) {
        EXPECT_EQ(tasks::check_ring(kind, bound(3), RingGeneration(3)), same) << to_string(kind);
        EXPECT_EQ(tasks::check_ring(kind, bound(4), RingGeneration(3)), newer) << to_string(kind);
        EXPECT_EQ(tasks::check_ring(kind, bound(2), RingGeneration(3)), older) << to_string(kind);
        EXPECT_EQ(tasks::check_ring(kind, tasks::RingBinding::latest(), RingGeneration(3)), C::Run);
    }
}

struct RingCase {
    const char* label;
    SyncTaskKind kind;
    std::uint32_t task_generation;
    const char* expected;
};

TEST_F(Scheduling, TheRingCheckRunsWaitsOrDropsByWorkKind) {
    using K = SyncTaskKind;
    // The current ring is v3; a save is bound to no ring at all.
    const std::vector<RingCase> table{
        {"save", K::SaveWorkspaceLocally, 1, "run"},
        {"pull versions, same", K::PullWorkspaceVersions, 3, "run"},
        {"pull versions, newer", K::PullWorkspaceVersions, 4, "wait"},
        {"pull versions, older", K::PullWorkspaceVersions, 2, "drop"},
        {"push asset, newer", K::PushWorkspaceAsset, 4, "wait"},
        {"push asset, older", K::PushWorkspaceAsset, 2, "drop"},
        {"pull asset, newer", K::PullWorkspaceAsset, 4, "wait"},
        {"pull asset, older", K::PullWorkspaceAsset, 2, "run"},
        {"cleanup asset, older", K::CleanupLocalWorkspaceAsset, 2, "run"},
        {"cleanup ring generation, older", K::CleanupLocalRingGeneration, 1, "run"},
        {"cleanup ring generation, newer", K::CleanupLocalRingGeneration, 4, "wait"},
    };
    for (const auto& entry : table) {
        scheduler = FakeScheduler();
        const auto generation = entry.task_generation;
        std::uint64_t id = 0;
        switch (entry.kind) {
            case K::SaveWorkspaceLocally:
                id = save();
                break;
            case K::PullWorkspaceVersions:
                id = pull(generation);
                break;
            case K::PushWorkspaceAsset:
                id = *push_asset(generation);
                break;
            case K::PullWorkspaceAsset:
                id = *scheduler.schedule_pull_workspace_asset(fetch(generation));
                break;
            case K::CleanupLocalWorkspaceAsset:
                id = *scheduler.schedule_cleanup_local_workspace_asset(
                    {assets::WorkspaceAssetMaterial{
                        first_asset, first_public, fetch().reference.content_hash, std::nullopt,
                        RingGeneration(generation), assets::WorkspaceAssetMaterial::Accepted{}}});
                break;
            default:
                id = *scheduler.schedule_cleanup_local_ring_generation(RingGeneration(generation));
                break;
        }
        dispatch();
        const std::string seen = running_id() == id          ? "run"
                                 : scheduler.queue().empty() ? "drop"
                                                             : "wait";
        EXPECT_EQ(seen, entry.expected) << entry.label;
    }
}

TEST_F(Scheduling, AStageTaskRunsForANewerRingAndIsDroppedForAnOlderOne) {
    rekey_state::RekeyState rekey;
    rekey.observe_ring(conductor::testing::ring_of(4), RingGeneration(1));
    scheduler.dispatch_next_inner(lender.context(), RingRepairRequest{rekey, {}});
    ASSERT_TRUE(active_id().has_value());
    EXPECT_EQ(scheduler.active_task()->kind(), SyncTaskKind::StageWorkspaceRekeySnapshot);
    answer(*active_id(), Reply::Complete);

    // Admitted for v4 when the ring has already moved on to v5.
    rekey = rekey_state::RekeyState();
    rekey.observe_ring(conductor::testing::ring_of(4), RingGeneration(1));
    lender.ring = conductor::testing::ring_of(5);
    scheduler.dispatch_next_inner(lender.context(), RingRepairRequest{rekey, {}});
    EXPECT_FALSE(active_id().has_value());
    EXPECT_TRUE(scheduler.queue().empty());
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("dropping sync task bound to an older ring"));
}

TEST_F(Scheduling, ResultsAreRoutedToTheActiveTaskOnly) {
    answer(3, Reply::Complete);
    const auto seven = save();
    const auto eight = pull();
    dispatch();
    EXPECT_EQ(active_id(), seven);
    answer(seven, Reply::Complete);
    dispatch();
    EXPECT_EQ(active_id(), eight);
    const auto outcome = answer(seven, Reply::Complete);
    EXPECT_FALSE(outcome.completion.has_value());
    EXPECT_EQ(active_id(), eight);
    const auto warnings = capture.records(log::Level::warn);
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_EQ(warnings.at(0).message, "ignoring sync task result with no active task");
    EXPECT_EQ(warnings.at(1).message, "ignoring stale sync task result");
    EXPECT_THAT(warnings.at(1).fields,
                ElementsAre(log::Field{"result_kind", "storage delete"},
                            log::Field{"stale_task_id", std::to_string(seven)},
                            log::Field{"active_task_id", std::to_string(eight)}));
    EXPECT_TRUE(answer(eight, Reply::Continue).completion == std::nullopt);
    EXPECT_EQ(active_id(), eight);
    EXPECT_EQ(completion_text(answer(eight, Reply::Complete)), "upload drain finished");
    EXPECT_FALSE(active_id().has_value());
}

TEST_F(Scheduling, AYieldReportsNowAndQueuesTheContinuationWithTheSameId) {
    const auto commit =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    const auto outcome = answer(commit, Reply::Yield);
    EXPECT_EQ(completion_text(outcome), "committed pending workspace version");
    EXPECT_FALSE(active_id().has_value());
    ASSERT_EQ(scheduler.queue().size(), 1U);
    EXPECT_EQ(scheduler.queue().front().id(), commit);
    EXPECT_EQ(scheduler.queue().front().kind(), SyncTaskKind::CommitTargeted);
}

TEST_F(Scheduling, WhileTheLaneHoldsARetryOnlySavesRun) {
    const auto pulled = pull();
    dispatch();
    auto outcome = answer(pulled, Reply::Retry);
    EXPECT_FALSE(outcome.completion.has_value());
    FakeProbe timer(std::move(outcome.command));
    ASSERT_EQ(timer.request_count(), 1U);
    // The first wait: a second, jittered over its upper half.
    const auto waited = model::testing::request_text(timer, 0);
    ASSERT_TRUE(waited.starts_with("timer ")) << waited;
    EXPECT_GE(std::stoull(waited.substr(6)), 500'000'000ULL);
    EXPECT_LE(std::stoull(waited.substr(6)), 1'000'000'000ULL);

    const auto push = *push_asset();
    const auto saved = save();
    dispatch();
    EXPECT_EQ(active_id(), saved);
    // The timer fires while the save runs: the retry starts only once the save is done.
    ASSERT_TRUE(timer.answer(
        0, effects::time::TimeResponse{effects::time::TimeResponse::DurationElapsed{}}));
    ASSERT_EQ(timer.events().size(), 1U);
    auto fired = timer.take_events().front();
    EXPECT_FALSE(scheduler.update(std::move(fired), lender.context()).completion.has_value());
    EXPECT_EQ(active_id(), saved);
    answer(saved, Reply::Complete);
    dispatch();
    EXPECT_EQ(active_id(), pulled);
    EXPECT_FALSE(transfer_id().has_value()) << "a picture waits with the versions' retry";
    EXPECT_TRUE(scheduler.server_lane().is_retrying());
    EXPECT_EQ(completion_text(answer(pulled, Reply::Complete)), "upload drain finished");
    EXPECT_TRUE(scheduler.server_lane().is_idle());
    dispatch();
    EXPECT_EQ(transfer_id(), push);
}

// A push may wait as long as the server's Retry-After says: the versions the server holds still
// come in meanwhile, and a pull's own passing answers are waited out beside the push's, each on
// its own timer. Every other server task waits for both.
TEST_F(Scheduling, APushWaitingInTheLaneLeavesTheVersionPullsRunning) {
    const auto operation = SyncTaskResultKind::PushVersion;
    const auto push =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    answer(push, Reply::Retry);
    const auto pulled = pull();
    const auto cleanup = *scheduler.schedule_cleanup_local_ring_generation(RingGeneration(3));
    dispatch();
    ASSERT_EQ(active_id(), pulled);

    answer(pulled, Reply::Retry);
    EXPECT_EQ(scheduler.server_lane().parked()->task_id, push) << "the push keeps its wait";
    scheduler.update(FakeTask::timer_fired(push, operation), lender.context());
    EXPECT_EQ(active_id(), push);
    answer(push, Reply::Complete);
    EXPECT_TRUE(scheduler.server_lane().is_idle());
    EXPECT_TRUE(scheduler.awaits_server_retry()) << "the pull still waits";
    dispatch();
    EXPECT_FALSE(active_id().has_value()) << "held while the pull waits";

    scheduler.update(FakeTask::timer_fired(pulled, SyncTaskResultKind::PullWorkspaceVersions),
                     lender.context());
    EXPECT_EQ(active_id(), pulled);
    answer(pulled, Reply::Complete);
    EXPECT_FALSE(scheduler.awaits_server_retry());
    EXPECT_THAT(run_all(), ElementsAre(cleanup));
}

// A change is stored whatever the network does: a save runs beside a commit waiting for the
// server, and the commit's answer, arriving meanwhile, reaches it only once the save is done.
TEST_F(Scheduling, ASaveRunsBesideACommitWaitingForTheServerAndHoldsItsAnswer) {
    const auto commit =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    const auto early = save();
    dispatch();
    EXPECT_FALSE(scheduler.save_beside().has_value()) << "the commit still reads its outbox";
    answer(commit, Reply::AwaitServer);
    const auto pushed = pull();
    dispatch();
    ASSERT_TRUE(scheduler.save_beside().has_value());
    EXPECT_EQ(scheduler.save_beside()->id(), early);
    EXPECT_EQ(active_id(), commit);
    EXPECT_THAT(queued_kinds(), ElementsAre(SyncTaskKind::PullWorkspaceVersions));

    // The server answers while the save runs: held, the commit goes on only after the save.
    EXPECT_FALSE(answer(commit, Reply::Complete).completion.has_value());
    const auto later = save();
    dispatch();
    EXPECT_EQ(scheduler.save_beside()->id(), early) << "one save beside at a time";
    auto saved = answer(early, Reply::Complete);
    EXPECT_EQ(completion_text(saved), "upload drain finished");
    EXPECT_FALSE(scheduler.save_beside().has_value());
    EXPECT_EQ(active_id(), commit);
    dispatch();
    EXPECT_FALSE(scheduler.save_beside().has_value()) << "the released answer goes first";
    FakeProbe released(std::move(saved.command));
    ASSERT_EQ(released.events().size(), 1U);
    auto held = released.take_events().front();
    EXPECT_EQ(held.task_id, commit);
    EXPECT_EQ(completion_text(scheduler.update(std::move(held), lender.context())),
              "upload drain finished");
    EXPECT_FALSE(active_id().has_value());
    EXPECT_THAT(run_all(), ElementsAre(later, pushed));
}

TEST_F(Scheduling, AnAcceptedTimerWithNoActiveTaskStartsTheRetryAtOnce) {
    const auto pulled = pull();
    dispatch();
    answer(pulled, Reply::Retry);
    scheduler.update(FakeTask::timer_fired(pulled, SyncTaskResultKind::PushWorkspaceAsset),
                     lender.context());
    EXPECT_FALSE(active_id().has_value());
    scheduler.update(FakeTask::timer_fired(pulled, SyncTaskResultKind::PullWorkspaceVersions),
                     lender.context());
    EXPECT_EQ(active_id(), pulled);
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("dispatching server retry"));
}

TEST_F(Scheduling, RetryExhaustionIsSettledByTheTasksKind) {
    // A versions pull is never given up: past the counted attempts it waits again, the session
    // stays open, and it completes once the server answers.
    const auto pulled = pull();
    dispatch();
    const auto waiting = exhaust_retries();
    EXPECT_FALSE(waiting.completion.has_value());
    ASSERT_NE(scheduler.server_lane().parked(), nullptr);
    EXPECT_EQ(scheduler.server_lane().parked()->task_id, pulled);
    scheduler.update(FakeTask::timer_fired(pulled, SyncTaskResultKind::PullWorkspaceVersions),
                     lender.context());
    EXPECT_EQ(active_id(), pulled);
    EXPECT_NE(completion_text(answer(pulled, Reply::Complete)), "failed");
    EXPECT_TRUE(scheduler.server_lane().is_idle());
    EXPECT_FALSE(active_id().has_value());
    EXPECT_TRUE(scheduler.queue().empty());

    // An asset pull is set aside: no completion, and the same pull is not queued twice.
    scheduler.schedule_pull_workspace_asset(fetch());
    dispatch();
    EXPECT_EQ(completion_text(exhaust_retries()), "none");
    EXPECT_THAT(scheduler.set_aside_asset_transfers(),
                ElementsAre(tasks::AssetTransferTarget{tasks::AssetTransferTarget::Pull{
                    first_asset, first_public, RingGeneration(3)}}));
    EXPECT_FALSE(scheduler.schedule_pull_workspace_asset(fetch()).has_value());
    EXPECT_EQ(capture.messages(log::Level::warn).back(),
              "setting asset transfer aside after retry exhaustion");
}

// An answer that may be a passing fault is asked for again as often as any, but once it came
// every time the task ends with the failure it carried, not as a transfer set aside.
TEST_F(Scheduling, ARetryCarryingItsFailureEndsWithItOnceTheAttemptsAreUsedUp) {
    scheduler.schedule_pull_workspace_asset(fetch());
    dispatch();
    EXPECT_EQ(completion_text(exhaust_retries(Reply::RetryThenFail)), "failed");
    EXPECT_THAT(scheduler.set_aside_asset_transfers(), ::testing::IsEmpty());
    EXPECT_TRUE(scheduler.transfer_lane().is_idle());
    EXPECT_FALSE(transfer_id().has_value());
    EXPECT_EQ(capture.messages(log::Level::warn).back(), "server retry attempts exhausted");
}

TEST_F(Scheduling, AnAssetPushSetAsideBlocksOnlyCommitsCarryingItsBindingInItsRing) {
    push_asset();
    dispatch();
    exhaust_retries();
    ASSERT_EQ(scheduler.set_aside_asset_transfers().size(), 1U);
    const WorkspaceAssetBinding binding{first_public, first_asset};
    // Blocked: its binding, same ring. It stays queued.
    const auto blocked = scheduler.schedule_commit_pending_workspace_version(
        upload_in(RingGeneration(3), {binding}), false);
    dispatch();
    EXPECT_FALSE(active_id().has_value());
    EXPECT_THAT(queued_kinds(), ElementsAre(SyncTaskKind::CommitTargeted));
    // The same commit, refreshed with an upload without the binding, runs.
    scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    EXPECT_EQ(active_id(), blocked);

    const tasks::AssetTransferTarget pull{
        tasks::AssetTransferTarget::Pull{first_asset, first_public, RingGeneration(3)}};
    const tasks::AssetTransferTarget push_elsewhere{tasks::AssetTransferTarget::Push{
        first_asset, first_public, RingGeneration(2), first_request}};
    for (const auto& target : {pull, push_elsewhere}) {
        EXPECT_FALSE(tasks::is_commit_blocked_by(target, SyncTaskKind::CommitTargeted, false,
                                                 RingGeneration(3), {binding}));
    }
    const tasks::AssetTransferTarget push_here{tasks::AssetTransferTarget::Push{
        first_asset, first_public, RingGeneration(3), first_request}};
    EXPECT_TRUE(tasks::is_commit_blocked_by(push_here, SyncTaskKind::CommitRunning, false,
                                            RingGeneration(3), {binding}));
    EXPECT_FALSE(tasks::is_commit_blocked_by(push_here, SyncTaskKind::CommitRunning, true,
                                             RingGeneration(3), {binding}));
    EXPECT_FALSE(tasks::is_commit_blocked_by(push_here, SyncTaskKind::PushWorkspaceAsset, false,
                                             RingGeneration(3), {binding}));
}

TEST_F(Scheduling, AParkedDrainReturnsAtTheSecondDispatchAfterItWasParked) {
    const auto commit =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    EXPECT_EQ(completion_text(exhaust_retries()), "upload drain paused");
    ASSERT_TRUE(scheduler.parked_upload_drain() != nullptr);
    dispatch();
    EXPECT_FALSE(active_id().has_value());
    EXPECT_TRUE(scheduler.parked_upload_drain() != nullptr);
    dispatch();
    EXPECT_EQ(active_id(), commit);
    EXPECT_EQ(scheduler.parked_upload_drain(), nullptr);
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("readmitting parked upload drain from durable outbox facts"));
}

// Every event dispatches: a task the disk refused comes back only when the storage retry says
// the disk may take writes, beside a drain set aside for its own reason, and is told as refused
// until it ends; a newer pull target joins the refused pull instead of meeting the disk at once.
TEST_F(Scheduling, ATaskTheDiskRefusedWaitsForTheStorageRetry) {
    scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    EXPECT_EQ(completion_text(exhaust_retries()), "upload drain paused");
    const auto refused = pull();
    dispatch();
    ASSERT_EQ(active_id(), refused);
    EXPECT_EQ(completion_text(answer(refused, Reply::DiskRefused)), "set aside by disk");
    EXPECT_EQ(scheduler.refused_by_disk(), effects::storage::StorageFailureKind::DiskFull);
    EXPECT_NE(scheduler.parked_upload_drain(), nullptr) << "the drain was replaced";

    EXPECT_EQ(pull(), refused);
    for (int events = 0; events < 20; ++events) {
        dispatch();
        if (active_id()) {
            EXPECT_NE(active_id(), refused) << "dispatched again before the storage retry";
            answer(*active_id(), Reply::AwaitServer);
        }
    }
    EXPECT_TRUE(queued_kinds().empty());
    EXPECT_EQ(scheduler.refused_by_disk(), effects::storage::StorageFailureKind::DiskFull);

    if (active_id()) {
        answer(*active_id(), Reply::Complete);
    }
    scheduler.readmit_refused_by_disk();
    dispatch();
    EXPECT_EQ(active_id(), refused);
    EXPECT_EQ(scheduler.refused_by_disk(), effects::storage::StorageFailureKind::DiskFull)
        << "a retry still running is told as refused";
    answer(refused, Reply::Pulled);
    EXPECT_EQ(scheduler.refused_by_disk(), std::nullopt);
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("readmitting sync task the disk refused"));
}

// A re-key snapshot push the disk refused holds back every task but saves until it is back,
// and it goes first then: the workspace's versions and assets build on the snapshot it pushes.
TEST_F(Scheduling, ARekeyPushTheDiskRefusedHoldsBackAllButSaves) {
    struct RekeyPush {
        api::workspace::versions::PostWorkspaceVersionRequest push;
    };
    RekeyPush request{api::id::WorkspaceVersionOperationId::generate(),
                      {RingGeneration(2), api::workspace::versions::Cursor(4)},
                      {api::workspace::versions::WorkspaceVersionKind::Snapshot,
                       {RingGeneration(3), effects::storage::files::testing::encrypted(4)},
                       {}}};
    const auto rekey = scheduler.schedule_push_workspace_rekey_snapshot(std::move(request));
    dispatch();
    ASSERT_EQ(active_id(), rekey);
    EXPECT_EQ(completion_text(answer(rekey, Reply::DiskRefused)), "set aside by disk");

    const auto pulled = pull();
    const auto commit =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    const auto pushed = *push_asset();
    const auto saved = save();
    dispatch();
    EXPECT_EQ(active_id(), saved);
    answer(saved, Reply::Complete);
    for (int events = 0; events < 5; ++events) {
        dispatch();
        EXPECT_EQ(active_id(), std::nullopt) << "ran beside the refused re-key push";
    }
    scheduler.readmit_refused_by_disk();
    // The picture's upload runs beside the pull and the commit, which does not name it.
    EXPECT_THAT(run_all(), ElementsAre(rekey, pulled, commit, pushed));
}

TEST_F(Scheduling, AParkedDrainResumesByItselfWhenItsTimerFires) {
    const auto commit =
        scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    dispatch();
    auto parked = exhaust_retries();
    ASSERT_EQ(completion_text(parked), "upload drain paused");
    // The drain's timer: the longest wait of the schedule, jittered over its upper half.
    FakeProbe timer(std::move(parked.command));
    ASSERT_EQ(timer.request_count(), 1U);
    const auto waited = model::testing::request_text(timer, 0);
    ASSERT_TRUE(waited.starts_with("timer ")) << waited;
    EXPECT_GE(std::stoull(waited.substr(6)), 15'000'000'000ULL);
    EXPECT_LE(std::stoull(waited.substr(6)), 30'000'000'000ULL);
    // No dispatch, no other work: the timer alone brings the drain back.
    scheduler.update(FakeTask::timer_fired(commit, SyncTaskResultKind::PushVersion),
                     lender.context());
    EXPECT_EQ(active_id(), commit);
    EXPECT_EQ(scheduler.parked_upload_drain(), nullptr);
    // A late timer of the drain once it runs again changes nothing.
    scheduler.update(FakeTask::timer_fired(commit, SyncTaskResultKind::PushVersion),
                     lender.context());
    EXPECT_EQ(active_id(), commit);
}

// A transfer whose attempts ran out over a passing outage is set aside and comes back by itself
// on the drain's timer, with no other work to dispatch it; meanwhile a push holds back the commit
// carrying its binding, and a newer transfer of the same asset replaces it.
TEST_F(Scheduling, AnAssetTransferSetAsideResumesByItselfWhenItsTimerFires) {
    const WorkspaceAssetBinding binding{first_public, first_asset};
    struct Case {
        const char* name;
        SyncTaskResultKind operation;
    };
    for (const auto& [name, operation] : {Case{"pull", SyncTaskResultKind::PullWorkspaceAsset},
                                          Case{"push", SyncTaskResultKind::PushWorkspaceAsset}}) {
        scheduler = FakeScheduler{};
        const bool push = operation == SyncTaskResultKind::PushWorkspaceAsset;
        const auto transfer =
            push ? *push_asset() : *scheduler.schedule_pull_workspace_asset(fetch());
        const auto commit = scheduler.schedule_commit_pending_workspace_version(
            upload_in(RingGeneration(3), {binding}), false);
        dispatch();
        ASSERT_EQ(transfer_id(), transfer) << name;
        auto set_aside = exhaust_retries(Reply::Retry, transfer);
        EXPECT_EQ(completion_text(set_aside), "none") << name;
        ASSERT_EQ(scheduler.set_aside_asset_transfers().size(), 1U) << name;
        FakeProbe timer(std::move(set_aside.command));
        ASSERT_EQ(timer.request_count(), 1U) << name;
        const auto waited = model::testing::request_text(timer, 0);
        ASSERT_TRUE(waited.starts_with("timer ")) << name << ": " << waited;
        EXPECT_GE(std::stoull(waited.substr(6)), 15'000'000'000ULL) << name;
        EXPECT_LE(std::stoull(waited.substr(6)), 30'000'000'000ULL) << name;
        // The commit waits for its picture's upload, not for a download.
        EXPECT_EQ(run_all(), push ? std::vector<std::uint64_t>{} : std::vector{commit}) << name;
        scheduler.update(FakeTask::timer_fired(transfer, operation), lender.context());
        EXPECT_EQ(transfer_id(), transfer) << name;
        EXPECT_THAT(scheduler.set_aside_asset_transfers(), ::testing::IsEmpty()) << name;
        answer(transfer, Reply::Complete);
        EXPECT_EQ(run_all(), push ? std::vector{commit} : std::vector<std::uint64_t>{}) << name;
    }
    // A newer picture's push replaces the one set aside.
    scheduler = FakeScheduler{};
    push_asset();
    dispatch();
    exhaust_retries();
    EXPECT_TRUE(scheduler
                    .schedule_push_workspace_asset(
                        {first_asset, first_public, first_request, RingGeneration(4)})
                    .has_value());
    EXPECT_THAT(scheduler.set_aside_asset_transfers(), ::testing::IsEmpty());
}

// A download of an asset the server lacks is set aside for the session at once: no retry, no
// timer, no failure, and asking for it again queues nothing. The workspace is not shown as
// reconnecting over it, and a newer target of the asset replaces it.
TEST_F(Scheduling, AnAssetTheServerLacksIsSetAsideForTheSessionWithoutEndingIt) {
    const auto missing = *scheduler.schedule_pull_workspace_asset(fetch());
    dispatch();
    ASSERT_EQ(transfer_id(), missing);
    auto outcome = answer(missing, Reply::Missing);
    EXPECT_EQ(completion_text(outcome), "none");
    FakeProbe nothing(std::move(outcome.command));
    EXPECT_EQ(nothing.request_count(), 0U) << "no retry timer";
    EXPECT_TRUE(scheduler.transfer_lane().is_idle());
    EXPECT_FALSE(transfer_id().has_value());
    EXPECT_THAT(scheduler.set_aside_asset_transfers(), ::testing::IsEmpty());
    EXPECT_FALSE(scheduler.schedule_pull_workspace_asset(fetch()).has_value());
    const auto saved = save();
    EXPECT_EQ(run_all(), std::vector{saved});
    EXPECT_TRUE(scheduler.schedule_pull_workspace_asset(fetch(6)).has_value());
}

TEST_F(Scheduling, APullCompletionDropsQueuedCommitsAndAssetRekeys) {
    const auto pulled = pull();
    dispatch();
    scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3)), false);
    scheduler.schedule_rekey_workspace_asset(
        {fetch().reference, {first_public, first_asset}, RingGeneration(2), RingGeneration(3)});
    save();
    EXPECT_EQ(completion_text(answer(pulled, Reply::Pulled)), "workspace versions pulled");
    EXPECT_THAT(queued_kinds(), ElementsAre(SyncTaskKind::SaveWorkspaceLocally));
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::IsSupersetOf(
                    {"dropping stale pending workspace version commit tasks after workspace "
                     "version pull",
                     "dropping stale workspace asset rekey tasks after workspace version pull"}));

    // With a rewritten pending upload the record is written even when nothing was dropped.
    capture.clear();
    const auto again = pull();
    dispatch();
    answer(*active_id(), Reply::Complete);
    dispatch();
    ASSERT_EQ(active_id(), again);
    answer(again, Reply::Pulled, true);
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("dropping stale pending workspace version commit tasks before "
                                    "conductor queues rewritten pending upload after workspace "
                                    "version pull"));
}

TEST_F(Scheduling, ConflictsKeepTheRefusedUploadForTheNextRingRepair) {
    const auto first = pull();
    dispatch();
    EXPECT_EQ(completion_text(answer(first, Reply::RingConflict)), "ring conflict");
    ASSERT_TRUE(scheduler.rejected_inflight_upload().has_value());
    EXPECT_EQ(scheduler.rejected_inflight_upload()->metadata.basis.ring_generation,
              RingGeneration(3));
    const auto second = pull();
    dispatch();
    EXPECT_EQ(completion_text(answer(second, Reply::WorkspaceConflict)), "workspace conflict");
    EXPECT_EQ(scheduler.rejected_inflight_upload()->metadata.basis.ring_generation,
              RingGeneration(4));

    // The ring repair carries it to the stage task, ahead of everything queued.
    rekey_state::RekeyState rekey;
    rekey.observe_ring(conductor::testing::ring_of(3), RingGeneration(2));
    save();
    scheduler.dispatch_next_inner(lender.context(), RingRepairRequest{rekey, {first_asset}});
    ASSERT_TRUE(active_id().has_value());
    EXPECT_EQ(scheduler.active_task()->kind(), SyncTaskKind::StageWorkspaceRekeySnapshot);
    ASSERT_TRUE(scheduler.active_task()->pending_upload().has_value());
    EXPECT_EQ(scheduler.active_task()->pending_upload()->metadata.basis.ring_generation,
              RingGeneration(4));
    EXPECT_FALSE(scheduler.rejected_inflight_upload().has_value());
    EXPECT_TRUE(scheduler.has_workspace_rekey_work());
}

TEST_F(Scheduling, AVersionCommittedInTheRefusedUploadsGenerationLetsTheWorkspaceForgetIt) {
    const auto pulled = pull();
    dispatch();
    answer(pulled, Reply::WorkspaceConflict);
    ASSERT_TRUE(scheduler.rejected_inflight_upload().has_value());
    // The refused upload is of generation 4: a version committed in another one leaves it held.
    for (const std::uint32_t generation : {3U, 4U}) {
        lender.ring = conductor::testing::ring_of(generation);
        const auto commit = scheduler.schedule_commit_pending_workspace_version(
            upload_in(RingGeneration(generation)), false);
        dispatch();
        ASSERT_EQ(active_id(), commit);
        answer(commit, Reply::Yield);
        EXPECT_EQ(scheduler.rejected_inflight_upload().has_value(), generation != 4U)
            << "committed in generation " << generation;
        scheduler.dispatch_next_inner(lender.context(), {});
        answer(commit, Reply::Complete);
    }
}

TEST_F(Scheduling, ARingRepairReplacesQueuedStageTasksAndTakesTheFirstUploadTheyCarry) {
    // While a pull waits in the lane only saves run; two of them come back as stage tasks, the
    // first without an upload and the second with one, and wait in the queue.
    const auto pulled = pull();
    dispatch();
    answer(pulled, Reply::Retry);
    for (const bool with_upload : {false, true}) {
        const auto saved = save();
        dispatch();
        ASSERT_EQ(active_id(), saved);
        answer(saved, Reply::YieldStage, with_upload);
        dispatch();
    }
    ASSERT_THAT(queued_kinds(), ElementsAre(SyncTaskKind::StageWorkspaceRekeySnapshot,
                                            SyncTaskKind::StageWorkspaceRekeySnapshot));
    scheduler.update(FakeTask::timer_fired(pulled, SyncTaskResultKind::PullWorkspaceVersions),
                     lender.context());
    ASSERT_EQ(active_id(), pulled);
    answer(pulled, Reply::Complete);

    rekey_state::RekeyState rekey;
    rekey.observe_ring(conductor::testing::ring_of(3), RingGeneration(2));
    scheduler.dispatch_next_inner(lender.context(), RingRepairRequest{rekey, {}});
    EXPECT_TRUE(scheduler.queue().empty());
    ASSERT_TRUE(active_id().has_value());
    EXPECT_EQ(scheduler.active_task()->kind(), SyncTaskKind::StageWorkspaceRekeySnapshot);
    ASSERT_TRUE(scheduler.active_task()->pending_upload().has_value());
    EXPECT_EQ(scheduler.active_task()->pending_upload()->metadata.basis.ring_generation,
              RingGeneration(3));
    const auto admitted = capture.records(log::Level::info);
    const auto last = std::find_if(admitted.rbegin(), admitted.rend(), [](const auto& record) {
        return record.message == "admitting ring repair sync task";
    });
    ASSERT_NE(last, admitted.rend());
    EXPECT_THAT(last->fields,
                ElementsAre(log::Field{"task_id", std::to_string(*active_id())},
                            log::Field{"ring_generation", "3"},
                            log::Field{"workspace_status", "Loaded { cursor: 7 }"},
                            log::Field{"task", "staging workspace rekey snapshot"},
                            log::Field{"status", "staging workspace rekey snapshot (targeted)"},
                            log::Field{"coalesced_tasks", "2"}));
}

TEST_F(Scheduling, QueueingRefusesWorkThatIsAlreadyCovered) {
    EXPECT_TRUE(push_asset().has_value());
    EXPECT_FALSE(push_asset().has_value());
    EXPECT_TRUE(scheduler.schedule_pull_workspace_asset(fetch()).has_value());
    EXPECT_FALSE(scheduler.schedule_pull_workspace_asset(fetch(4)).has_value());
    EXPECT_TRUE(scheduler.schedule_cleanup_local_ring_generation(RingGeneration(3)).has_value());
    EXPECT_FALSE(scheduler.schedule_cleanup_local_ring_generation(RingGeneration(4)).has_value());
    EXPECT_FALSE(
        scheduler
            .observe_remote_workspace({VersionPullTarget::Incremental{5, 5, RingGeneration(3)}})
            .has_value());
    EXPECT_TRUE(
        scheduler
            .observe_remote_workspace({VersionPullTarget::Incremental{4, 5, RingGeneration(3)}})
            .has_value());
}

// A picture download the server does not answer, or one waiting for its retry: another device's
// versions come in and this device's go out meanwhile, a commit naming the picture too. Local work
// on the pictures' material waits for a running transfer only.
TEST_F(Scheduling, APictureDownloadWaitingForTheServerNeverHoldsTheVersions) {
    struct Case {
        const char* name;
        Reply waits;
        bool cleanup_beside;
    };
    for (const auto& [name, waits, cleanup_beside] :
         {Case{"unanswered", Reply::AwaitServer, false}, Case{"retrying", Reply::Retry, true}}) {
        scheduler = FakeScheduler{};
        const auto download = *scheduler.schedule_pull_workspace_asset(fetch());
        dispatch();
        ASSERT_EQ(transfer_id(), download) << name;
        answer(download, waits);
        const auto pulled = pull();
        const auto saved = save();
        const auto commit = scheduler.schedule_commit_pending_workspace_version(
            upload_in(RingGeneration(3), {{first_public, first_asset}}), false);
        const auto cleanup = *scheduler.schedule_cleanup_local_ring_generation(RingGeneration(3));
        const auto beside = cleanup_beside ? std::vector{saved, pulled, commit, cleanup}
                                           : std::vector{saved, pulled, commit};
        EXPECT_EQ(run_versions(), beside) << name;
        EXPECT_FALSE(scheduler.server_lane().parked() != nullptr) << name;
        if (waits == Reply::Retry) {
            scheduler.update(
                FakeTask::timer_fired(download, SyncTaskResultKind::PullWorkspaceAsset),
                lender.context());
        }
        ASSERT_EQ(transfer_id(), download) << name;
        answer(download, Reply::Complete);
        EXPECT_EQ(run_all(), cleanup_beside ? std::vector<std::uint64_t>{} : std::vector{cleanup})
            << name;
    }
}

// A version names only pictures the server holds: the commit naming a picture waits while its
// upload is queued or runs, and goes once the server took it.
TEST_F(Scheduling, APictureUploadWaitingForTheServerHoldsOnlyTheCommitNamingIt) {
    const auto upload = *push_asset();
    dispatch();
    ASSERT_EQ(transfer_id(), upload);
    answer(upload, Reply::AwaitServer);
    const auto naming = scheduler.schedule_commit_pending_workspace_version(
        upload_in(RingGeneration(3), {{first_public, first_asset}}), false);
    const auto pulled = pull();
    EXPECT_THAT(run_versions(), ElementsAre(pulled));
    EXPECT_THAT(queued_kinds(), ElementsAre(SyncTaskKind::CommitTargeted));
    answer(upload, Reply::Complete);
    EXPECT_THAT(run_all(), ElementsAre(naming));
}

// A pull rewrites the upload the drain has still to push: it is handed the bindings of that
// upload, which the server's version lacks while the picture is still on its way.
TEST_F(Scheduling, APullTakesTheBindingsOfTheUploadStillToBePushed) {
    const auto upload = *push_asset();
    dispatch();
    answer(upload, Reply::AwaitServer);
    const auto first = pull();
    dispatch();
    ASSERT_EQ(active_id(), first);
    EXPECT_FALSE(scheduler.active_task()->unsent_bindings().has_value());
    answer(first, Reply::Complete);
    const std::vector<WorkspaceAssetBinding> naming{{first_public, first_asset}};
    scheduler.schedule_commit_pending_workspace_version(upload_in(RingGeneration(3), naming),
                                                        false);
    const auto second = pull();
    dispatch();
    ASSERT_EQ(active_id(), second);
    EXPECT_EQ(scheduler.active_task()->unsent_bindings(), naming);
}

// The server answers another request while a retry waits: a wait the server asked for (a long
// Retry-After) is over, in the versions' lane and for a picture set aside after its attempts,
// and its late timer changes nothing; a fault's back-off is kept.
TEST_F(Scheduling, AServerAnswerEndsTheWaitsARefusalAskedForButNotAFaultsBackOff) {
    for (const auto& [name, refusal, ends] : wait_cases) {
        const auto [download, commit] = download_and_push_refused(refusal, true);
        ASSERT_EQ(scheduler.set_aside_asset_transfers().size(), 1U) << name;
        ASSERT_NE(scheduler.server_lane().parked(), nullptr) << name;

        const auto pulled = pull();
        dispatch();
        ASSERT_EQ(active_id(), pulled) << name << ": a pull runs beside the waiting push";
        answered(pulled, Reply::Complete);
        dispatch();
        EXPECT_EQ(active_id() == commit, ends) << name;
        EXPECT_EQ(scheduler.set_aside_asset_transfers().empty(), ends) << name;
        if (!ends) {
            continue;
        }
        scheduler.update(FakeTask::timer_fired(commit, SyncTaskResultKind::PushVersion),
                         lender.context());
        scheduler.update(FakeTask::timer_fired(download, SyncTaskResultKind::PullWorkspaceAsset),
                         lender.context());
        EXPECT_EQ(active_id(), commit) << name;
        // The picture waits for the push the server asked to wait, as for any versions' retry.
        EXPECT_FALSE(transfer_id().has_value()) << name;
        answer(commit, Reply::Complete);
        dispatch();
        EXPECT_EQ(transfer_id(), download) << name;
        EXPECT_THAT(capture.messages(log::Level::info),
                    ::testing::Contains("ignoring the timer of a wait a server answer already "
                                        "ended")
                        .Times(2))
            << name;
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ::testing::Not(::testing::Contains("ignoring stale server retry timer")))
            << name;
    }
}

// Any request the server answers shows it answers again, not only a task's: the client record
// polled, a device admitted. The waits a refusal asked for end, in the versions' lane and the
// pictures', with one early request each however many answers came; a fault's back-off is kept.
TEST_F(Scheduling, AnAnswerToAnyOtherRequestEndsTheWaitsARefusalAskedFor) {
    for (const auto& [name, refusal, ends] : wait_cases) {
        const auto [download, commit] = download_and_push_refused(refusal, false);
        ASSERT_NE(scheduler.server_lane().parked(), nullptr) << name;
        ASSERT_NE(scheduler.transfer_lane().parked(), nullptr) << name;

        scheduler.note_server_answer();
        scheduler.note_server_answer();
        dispatch();
        EXPECT_EQ(active_id() == commit, ends) << name;
        if (!ends) {
            EXPECT_FALSE(transfer_id().has_value()) << name;
            continue;
        }
        // Refused again, the push waits the new wait out, or the next answer.
        answer(commit, refusal);
        dispatch();
        EXPECT_FALSE(active_id().has_value()) << name;
        scheduler.note_server_answer();
        dispatch();
        ASSERT_EQ(active_id(), commit) << name;
        answer(commit, Reply::Complete);
        dispatch();
        EXPECT_EQ(transfer_id(), download) << name;
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::testing
