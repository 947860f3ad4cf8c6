// Pushing a re-key snapshot under its journal: every write in its order and durable before the
// next step, to a new ring and in the same one, the journal's contents at each point, the files a
// kill leaves at each point, a resumed finalization that never pushes, and the failure of each
// step.
#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_rekey_snapshot/push_workspace_rekey_snapshot_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/tests/outcome_driver.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot {
namespace {

using ::testing::ElementsAre;
using RekeyCompletion = PushWorkspaceRekeySnapshotTaskState::Completion;
using effects::storage::response::StorageResponse;
using G = api::ring::RingGeneration;
namespace rekey_samples = effects::storage::files::testing;

const std::string rekey_workspace = model::testing::sample_account_directory + "/workspace";
const std::string rekey_file = "write " + rekey_workspace + "/rekey.toml";
const std::string accepted_file = "write " + rekey_workspace + "/accepted.workspace";
const std::string follow_up_file = "write " + rekey_workspace + "/v5/pending.upload";
// The outbox the snapshot's basis ring saved into while the snapshot was pushed.
const std::string basis_outbox = "read " + rekey_workspace + "/v4/pending.upload";
// A snapshot staged in the ring it is based on stores its follow-up over that outbox.
const std::string basis_follow_up_file = "write " + rekey_workspace + "/v4/pending.upload";
const std::string journal_removal = "delete " + rekey_workspace + "/rekey.toml";

const StorageResponse written_ok{StorageResponse::Written{}};
const StorageResponse deleted_ok{StorageResponse::Deleted{}};
const StorageResponse disk_error{StorageResponse::Error{"disk full"}};
const StorageResponse no_outbox{StorageResponse::NotFound{}};

// A snapshot over cursor 10 of ring 4, encrypted to `ring`.
effects::document::WorkspaceVersionSubmission snapshot_submission(G ring) {
    return {api::id::WorkspaceVersionOperationId::generate(),
            {G(4), api::workspace::versions::Cursor(10)},
            {{api::workspace::versions::WorkspaceVersionKind::Snapshot,
              {ring, rekey_samples::encrypted(8)},
              {rekey_samples::binding('1')}},
             {{"snapshot-head"}}}};
}

PushWorkspaceRekeySnapshotTaskRequest rekey_request(bool with_deferred_change, G ring = G(5)) {
    auto snapshot = snapshot_submission(ring);
    std::optional<effects::document::WorkspaceVersionDraft> deferred;
    if (with_deferred_change) {
        deferred = effects::document::WorkspaceVersionDraft{
            {api::workspace::versions::WorkspaceVersionKind::Change,
             {ring, rekey_samples::encrypted(3)},
             {}},
            {{"deferred-head"}}};
    }
    auto push = snapshot.request();
    return {std::move(push),
            WorkspaceRekeyTransition::awaiting(std::move(snapshot), std::move(deferred))};
}

effects::http::HttpResult pushed_at(std::uint32_t cursor) {
    const auto text = R"({"cursor":)" + std::to_string(cursor) + "}";
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

effects::http::HttpResult refused_with(std::uint16_t status, std::string body) {
    return {effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
}

const workspace_versions_download::ServerAccess rekey_server{
    effects::environment::RuntimeKind::Production,
    effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
    {api::auth::authentication::ClientAuthentication::Bearer{
        api::token::ClientToken::try_from("ct_session").value()}}};

const effects::storage::files::layout::WorkspaceDirectoryPath rekey_directory =
    model::testing::sample_scope().workspace_directory();

// Runs one task from its start against the sample workspace directory and server.
class RekeyPushDriver
    : public testing::OutcomeDriver<PushWorkspaceRekeySnapshotTaskState,
                                    PushWorkspaceRekeySnapshotTaskEvent, RekeyCompletion> {
  public:
    explicit RekeyPushDriver(PushWorkspaceRekeySnapshotTaskState task)
        : OutcomeDriver(
              PushWorkspaceRekeySnapshotTaskState::start(std::move(task), rekey_directory),
              [](PushWorkspaceRekeySnapshotTaskState state,
                 PushWorkspaceRekeySnapshotTaskEvent event) {
                  return PushWorkspaceRekeySnapshotTaskState::update(
                      std::move(state), std::move(event), rekey_directory, rekey_server);
              }) {}

    // What the outstanding write puts on disk.
    effects::storage::payload::StoragePayload written_payload() const {
        return orvella::get<effects::storage::StorageRequest::Write>(
                   probe().request<effects::storage::StorageRequest>(0).value)
            .value;
    }

    // Answers the outstanding storage request as `disk` does.
    std::vector<std::string> answer_from(outbox_testing::FakeDisk& disk) {
        return answer(disk.apply(probe().request<effects::storage::StorageRequest>(0)));
    }

    std::string state_text() { return running() ? to_string(state()) : "completed"; }
    G ring_generation() { return state().ring_generation(); }
};

// The outbox a save stores over cursor 10 of ring 4, its changes encrypted to `payload_ring`.
effects::document::WorkspaceUpload saved_outbox(G payload_ring, std::string head) {
    return {rekey_samples::encrypted(6),
            {effects::document::WorkspaceUploadPhase::Pending,
             api::id::WorkspaceVersionOperationId::generate(),
             {G(4), api::workspace::versions::Cursor(10)},
             payload_ring,
             {{std::move(head)}},
             {rekey_samples::binding('2')}}};
}

// A re-key to a new ring, or one staged in the ring the workspace already uses (as when the server
// refuses a change until a snapshot is pushed), both over cursor 10 of ring 4.
struct RingCase {
    const char* name;
    G ring;
    // The requests that follow the finalizing journal.
    std::vector<std::string> finalization;
};
// With a deferred change to follow the snapshot.
const RingCase ring_cases[] = {
    {"new ring", G(5), {basis_outbox, follow_up_file, accepted_file, journal_removal}},
    {"same ring", G(4), {accepted_file, basis_outbox, basis_follow_up_file, journal_removal}},
};

TEST(PushWorkspaceRekeySnapshotTask, EachStepIsDurableBeforeTheNextAndTheJournalGoesLast) {
    const RingCase cases[] = {
        {"new ring", G(5), {basis_outbox, accepted_file, journal_removal}},
        {"same ring", G(4), {accepted_file, basis_outbox, journal_removal}},
    };
    for (const auto& entry : cases) {
        const auto request = rekey_request(false, entry.ring);
        RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(request));
        EXPECT_THAT(driver.requests(), ElementsAre(rekey_file)) << entry.name;
        EXPECT_EQ(WorkspaceRekeyTransition::from_payload(driver.written_payload()).value(),
                  request.transition)
            << entry.name;
        EXPECT_EQ(driver.state_text(),
                  "pushing workspace rekey snapshot (storing awaiting transition)");
        EXPECT_EQ(driver.ring_generation(), entry.ring) << entry.name;
        EXPECT_THAT(driver.answer(written_ok), ElementsAre("POST v2/workspace/versions"));
        EXPECT_THAT(driver.answer(pushed_at(11)), ElementsAre(rekey_file)) << entry.name;
        const auto finalizing =
            WorkspaceRekeyTransition::from_payload(driver.written_payload()).value();
        EXPECT_EQ(finalizing, WorkspaceRekeyTransition(request.transition)
                                  .accept(api::workspace::versions::Cursor(11)))
            << entry.name;
        EXPECT_EQ(driver.state_text(),
                  "pushing workspace rekey snapshot (storing finalizing transition)");
        outbox_testing::FakeDisk disk;
        for (const auto& step : entry.finalization) {
            EXPECT_THAT(driver.answer_from(disk), ElementsAre(step)) << entry.name;
        }
        EXPECT_EQ(driver.state_text(), "pushing workspace rekey snapshot (cleaning transition)");
        EXPECT_THAT(driver.answer_from(disk), ::testing::IsEmpty()) << entry.name;
        const auto accepted = disk.accepted();
        ASSERT_TRUE(accepted.has_value()) << entry.name;
        EXPECT_EQ(accepted->heads, (effects::document::DocumentHeads{{"snapshot-head"}}));
        EXPECT_EQ(accepted->manifest.cursor.value(), 11U) << entry.name;
        EXPECT_EQ(accepted->snapshot_ring_generation, entry.ring) << entry.name;
        EXPECT_EQ(accepted->manifest.asset_bindings.size(), 1U) << entry.name;
        EXPECT_EQ(
            orvella::get<RekeyCompletion::Completed>(driver.completion().value).payload.transition,
            finalizing)
            << entry.name;
    }
}

// Only while the push is unanswered may a save run beside the task: from the acceptance on, the
// finalization reads the outbox a save writes and stores its follow-up there or in the new ring,
// where a save that ran meanwhile would be lost or overwrite the follow-up.
TEST(PushWorkspaceRekeySnapshotTask, AwaitsTheServerOnlyWhileItsPushIsUnanswered) {
    for (const auto& entry : ring_cases) {
        RekeyPushDriver driver(
            PushWorkspaceRekeySnapshotTaskState::targeted(rekey_request(true, entry.ring)));
        EXPECT_FALSE(driver.state().awaits_server()) << entry.name << ": storing the journal";
        driver.answer(written_ok);
        EXPECT_TRUE(driver.state().awaits_server()) << entry.name << ": pushing";
        driver.answer(pushed_at(11));
        outbox_testing::FakeDisk disk;
        while (driver.running()) {
            EXPECT_FALSE(driver.state().awaits_server())
                << entry.name << ": " << driver.state_text();
            driver.answer_from(disk);
        }
    }
    const auto resumed = PushWorkspaceRekeySnapshotTaskState::recovering(
        WorkspaceRekeyTransition(rekey_request(true).transition)
            .accept(api::workspace::versions::Cursor(11)));
    ASSERT_TRUE(resumed.has_value());
    EXPECT_FALSE(RekeyPushDriver(*resumed).state().awaits_server()) << "resumed finalization";
}

// A start opens "accepted.workspace" with the outbox of the ring it names. Killed after any step,
// the files open with the unsent change, based on a version the opened workspace holds: a re-key
// to a new ring names that ring only once its outbox holds the follow-up, and one in the same ring
// overwrites the outbox (every change since the old version) only once the snapshot is accepted.
TEST(PushWorkspaceRekeySnapshotTask, AKillAfterAnyStepLeavesFilesThatOpenWithEveryChange) {
    const effects::storage::files::accepted::AcceptedWorkspaceRecord old_accepted{
        {{"old-head"}},
        rekey_samples::encrypted(5),
        {G(4),
         api::workspace::versions::WorkspaceVersionKind::Snapshot,
         api::workspace::versions::Cursor(10),
         {}},
        G(4)};
    const effects::document::WorkspaceUpload unsent{
        rekey_samples::encrypted(3),
        {effects::document::WorkspaceUploadPhase::Pending,
         api::id::WorkspaceVersionOperationId::generate(),
         {G(4), api::workspace::versions::Cursor(10)},
         G(4),
         {{"deferred-head"}},
         {}}};
    for (const auto& entry : ring_cases) {
        outbox_testing::FakeDisk disk;
        disk.files[rekey_directory.accepted_workspace().path().value] =
            old_accepted.to_payload().value().bytes;
        disk.put("v4/pending.upload", unsent);
        RekeyPushDriver driver(
            PushWorkspaceRekeySnapshotTaskState::targeted(rekey_request(true, entry.ring)));
        driver.answer(written_ok);
        driver.answer(pushed_at(11));
        for (std::size_t step = 0; driver.running(); ++step) {
            driver.answer_from(disk);
            const auto accepted = disk.accepted().value();
            const auto ring = accepted.snapshot_ring_generation;
            const auto outbox = disk.upload("v" + std::to_string(ring.value()) + "/pending.upload");
            ASSERT_TRUE(outbox.has_value()) << entry.name << " step " << step;
            EXPECT_EQ(outbox->metadata.heads, unsent.metadata.heads)
                << entry.name << " step " << step;
            EXPECT_EQ(outbox->metadata.basis.ring_generation, ring)
                << entry.name << " step " << step;
            EXPECT_LE(outbox->metadata.basis.cursor.value(), accepted.manifest.cursor.value())
                << entry.name << " step " << step;
        }
        EXPECT_EQ(disk.accepted().value().manifest.cursor.value(), 11U) << entry.name;
    }
}

// A start opens the outbox of the ring "accepted.workspace" names, so the deferred change is in
// the new ring's outbox before that file names the new ring: a kill between the two writes opens
// either the old workspace with its outbox or the new one with the follow-up.
TEST(PushWorkspaceRekeySnapshotTask,
     TheFollowUpChangeIsTheNewRingsPendingUploadBeforeTheAcceptedWorkspaceNamesItsRing) {
    RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(rekey_request(true)));
    driver.answer(written_ok);
    driver.answer(pushed_at(11));
    EXPECT_THAT(driver.answer(written_ok), ElementsAre(basis_outbox));
    EXPECT_THAT(driver.answer(no_outbox), ElementsAre(follow_up_file));
    const auto record = effects::storage::files::upload::WorkspaceUploadRecord::from_payload(
                            driver.written_payload())
                            .value();
    const auto& metadata = record.upload.metadata;
    EXPECT_EQ(metadata.phase, effects::document::WorkspaceUploadPhase::Pending);
    EXPECT_EQ(metadata.basis, (effects::document::WorkspaceUploadBasis{
                                  G(5), api::workspace::versions::Cursor(11)}));
    EXPECT_EQ(metadata.ring_generation, G(5));
    EXPECT_EQ(metadata.heads, (effects::document::DocumentHeads{{"deferred-head"}}));
    EXPECT_EQ(driver.state_text(),
              "pushing workspace rekey snapshot (storing follow-up submission)");
    EXPECT_THAT(driver.answer(written_ok), ElementsAre(accepted_file));
    EXPECT_THAT(driver.answer(written_ok), ElementsAre(journal_removal));
    driver.answer(deleted_ok);
    EXPECT_TRUE(orvella::holds_alternative<RekeyCompletion::Completed>(driver.completion().value));
}

// A change saved while the snapshot was pushed (in this run, or in one a kill ended) holds the
// deferred draft and more: finalizing keeps it, based on the accepted snapshot, and the staged
// follow-up replaces only an outbox that holds nothing beyond it.
TEST(PushWorkspaceRekeySnapshotTask, AnOutboxSavedAfterStagingSurvivesTheFinalization) {
    struct Case {
        const char* name;
        effects::document::WorkspaceUpload stored;
        bool kept;
    };
    const Case cases[] = {
        {"saved after staging", saved_outbox(G(5), "later-head"), true},
        {"the deferred draft itself", saved_outbox(G(5), "deferred-head"), false},
        {"encrypted to the old ring", saved_outbox(G(4), "older-head"), false},
    };
    for (const auto& entry : cases) {
        RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(rekey_request(true)));
        driver.answer(written_ok);
        driver.answer(pushed_at(11));
        EXPECT_THAT(driver.answer(written_ok), ElementsAre(basis_outbox)) << entry.name;
        const auto stored =
            effects::storage::files::upload::WorkspaceUploadRecord{entry.stored}.to_payload();
        EXPECT_THAT(driver.answer(StorageResponse{StorageResponse::Found{stored.value()}}),
                    ElementsAre(follow_up_file))
            << entry.name;
        const auto written = effects::storage::files::upload::WorkspaceUploadRecord::from_payload(
                                 driver.written_payload())
                                 .value()
                                 .upload;
        EXPECT_EQ(written.metadata.basis, (effects::document::WorkspaceUploadBasis{
                                              G(5), api::workspace::versions::Cursor(11)}))
            << entry.name;
        EXPECT_EQ(written.metadata.ring_generation, G(5)) << entry.name;
        EXPECT_EQ(written.encrypted_payload == entry.stored.encrypted_payload, entry.kept)
            << entry.name;
        EXPECT_EQ(written.metadata.heads, entry.kept
                                              ? entry.stored.metadata.heads
                                              : effects::document::DocumentHeads{{"deferred-head"}})
            << entry.name;
        EXPECT_THAT(driver.answer(written_ok), ElementsAre(accepted_file)) << entry.name;
        EXPECT_THAT(driver.answer(written_ok), ElementsAre(journal_removal)) << entry.name;
        driver.answer(deleted_ok);
        auto transition =
            orvella::get<RekeyCompletion::Completed>(driver.completion().value).payload.transition;
        const auto finalizing = std::move(transition).into_finalization();
        ASSERT_TRUE(finalizing && finalizing->follow_up) << entry.name;
        EXPECT_EQ(finalizing->follow_up->draft.checkpoint, written.metadata.heads) << entry.name;
        EXPECT_EQ(finalizing->follow_up->draft.version.asset_bindings,
                  written.metadata.asset_bindings)
            << entry.name;
    }
}

TEST(PushWorkspaceRekeySnapshotTask, AFinalizingJournalResumesWithoutPushingAgain) {
    EXPECT_FALSE(PushWorkspaceRekeySnapshotTaskState::recovering(rekey_request(true).transition));
    for (const auto& entry : ring_cases) {
        auto finalizing =
            rekey_request(true, entry.ring).transition.accept(api::workspace::versions::Cursor(11));
        auto recovering = PushWorkspaceRekeySnapshotTaskState::recovering(finalizing);
        ASSERT_TRUE(recovering.has_value()) << entry.name;
        EXPECT_EQ(to_string(*recovering),
                  "pushing workspace rekey snapshot (recovering finalization)");
        RekeyPushDriver driver(std::move(*recovering));
        EXPECT_EQ(driver.ring_generation(), entry.ring) << entry.name;
        outbox_testing::FakeDisk disk;
        std::vector<std::string> issued = driver.requests();
        while (driver.running()) {
            const auto next = driver.answer_from(disk);
            issued.insert(issued.end(), next.begin(), next.end());
        }
        EXPECT_EQ(issued, entry.finalization) << entry.name;
        EXPECT_EQ(
            orvella::get<RekeyCompletion::Completed>(driver.completion().value).payload.transition,
            finalizing)
            << entry.name;
    }
}

TEST(PushWorkspaceRekeySnapshotTask, OnlyAPassingAnswerIsRetriedWithTheSameRequest) {
    const auto request = rekey_request(false);
    const std::pair<const char*, effects::http::HttpResult> transients[] = {
        {"lost connection",
         {effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}}},
        {"too many requests", refused_with(429, R"({"retry_after_seconds":3})")},
        {"unavailable", refused_with(503, "")},
        {"unreadable", {effects::http::HttpResult::Ok{{200, {}, {'{'}}}}},
        {"409 naming no known refusal", refused_with(409, R"({"error":"somethingNew"})")},
        {"409 without a body", refused_with(409, "")},
    };
    for (const auto& [name, reply] : transients) {
        RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(request));
        driver.answer(written_ok);
        driver.answer(reply);
        const auto* retry = orvella::get_if<RekeyCompletion::Retry>(&driver.completion().value);
        ASSERT_NE(retry, nullptr) << name;
        EXPECT_EQ(retry->retry.request.push, request.push) << name;
        EXPECT_EQ(retry->retry.request.transition, request.transition) << name;
        RekeyPushDriver again(PushWorkspaceRekeySnapshotTaskState::targeted(retry->retry.request));
        EXPECT_THAT(again.requests(), ElementsAre(rekey_file)) << name;
    }
    // A conflict the workspace settles (it catches up with the server and re-keys again) is no
    // error; a refusal nothing settles is.
    const auto settled =
        "workspace rekey snapshot refused for the server's current state; catching "
        "up with the server before re-keying again";
    const auto unsettled = "pushing workspace rekey snapshot failed unexpectedly";
    struct Refusal {
        const char* name;
        effects::http::HttpResult reply;
        log::Level level;
        const char* message;
    };
    const Refusal refusals[] = {
        {"bad request", refused_with(400, ""), log::Level::error, unsettled},
        {"rekey not required",
         refused_with(409, R"({"error":"rekeyNotRequired","currentRingGeneration":5,)"
                           R"("currentHead":{"ringGeneration":5,"cursor":12}})"),
         log::Level::info, settled},
        {"basis superseded",
         refused_with(409, R"({"error":"workspaceBasisSuperseded",)"
                           R"("currentHead":{"ringGeneration":4,"cursor":12}})"),
         log::Level::info, settled},
    };
    for (const auto& [name, reply, level, message] : refusals) {
        log::testing::RecordCapture capture("info");
        RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(request));
        driver.answer(written_ok);
        driver.answer(reply);
        const auto* failed = orvella::get_if<RekeyCompletion::Failed>(&driver.completion().value);
        ASSERT_NE(failed, nullptr) << name;
        EXPECT_TRUE(
            orvella::holds_alternative<completion::TaskFailure::Cloud>(failed->failure.value))
            << name;
        EXPECT_THAT(capture.messages(level), ::testing::Contains(std::string(message))) << name;
        if (level != log::Level::error) {
            EXPECT_THAT(capture.messages(log::Level::error), ::testing::IsEmpty()) << name;
        }
    }
}

// The disk refuses one storage step, full or read-only: the task hands itself back holding what
// it built, and started again it takes the step again, never pushing twice once the server has
// the snapshot. A save may run while it waits, so a step refused past the finalizing journal
// takes the finalization again from its first step and the outbox it reads again keeps the save.
TEST(PushWorkspaceRekeySnapshotTask, AStepTheDiskRefusedIsTakenAgainWithWhatTheTaskBuilt) {
    using Op = SyncStorageOperation;
    using effects::storage::StorageFailureKind;
    const std::pair<const char*, StorageFailureKind> refusals[] = {
        {"No space left on device", StorageFailureKind::DiskFull},
        {"Read-only file system", StorageFailureKind::NotWritable},
    };
    // The storage steps in their order, with the ring cases' finalization.
    const std::vector<Op> operations[] = {
        {Op::WriteWorkspaceRekey, Op::WriteWorkspaceRekey, Op::ReadPendingUpload,
         Op::WritePendingUpload, Op::WriteAcceptedWorkspace, Op::DeleteWorkspaceRekey},
        {Op::WriteWorkspaceRekey, Op::WriteWorkspaceRekey, Op::WriteAcceptedWorkspace,
         Op::ReadPendingUpload, Op::WritePendingUpload, Op::DeleteWorkspaceRekey},
    };
    for (std::size_t ring = 0; ring < std::size(ring_cases); ++ring) {
        const auto& entry = ring_cases[ring];
        const auto outbox = "v" + std::to_string(entry.ring.value()) + "/pending.upload";
        for (std::size_t refused = 0; refused < operations[ring].size(); ++refused) {
            for (const auto& [words, cause] : refusals) {
                const auto name =
                    std::string(entry.name) + ", step " + std::to_string(refused) + ", " + words;
                outbox_testing::FakeDisk disk;
                int pushes = 0;
                // Answers the task's requests as the disk and the server do, but the disk refuses
                // the `refuse_at`-th storage step; -1 refuses none.
                const auto run = [&](RekeyPushDriver& driver, int refuse_at) {
                    for (int step = 0; driver.running();) {
                        if (driver.requests() ==
                            std::vector<std::string>{"POST v2/workspace/versions"}) {
                            ++pushes;
                            driver.answer(pushed_at(11));
                        } else if (step++ == refuse_at) {
                            driver.answer(StorageResponse{StorageResponse::Error{words, cause}});
                        } else {
                            driver.answer_from(disk);
                        }
                    }
                };
                const auto request = rekey_request(true, entry.ring);
                RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(request));
                run(driver, static_cast<int>(refused));
                const auto* waiting =
                    orvella::get_if<RekeyCompletion::AwaitingDisk>(&driver.completion().value);
                ASSERT_NE(waiting, nullptr) << name;
                EXPECT_EQ(waiting->failure, (completion::TaskFailure::Storage{
                                                operations[ring][refused], words,
                                                completion::StorageFailureKind::Shell, cause}))
                    << name;

                disk.put("v4/pending.upload", saved_outbox(entry.ring, "later-head"));
                RekeyPushDriver again(waiting->task);
                if (refused < 2) {
                    EXPECT_THAT(again.requests(), ElementsAre(rekey_file)) << name;
                    auto journal =
                        WorkspaceRekeyTransition::from_payload(again.written_payload()).value();
                    if (refused == 0) {
                        EXPECT_EQ(journal, request.transition) << name;
                    } else {
                        const auto finalizing = std::move(journal).into_finalization();
                        ASSERT_TRUE(finalizing.has_value()) << name;
                        EXPECT_EQ(finalizing->accepted.cursor.value(), 11U) << name;
                    }
                } else {
                    EXPECT_THAT(again.requests(), ElementsAre(entry.finalization.front())) << name;
                }
                run(again, -1);
                EXPECT_EQ(pushes, 1) << name << ": the snapshot is pushed once";
                ASSERT_TRUE(orvella::holds_alternative<RekeyCompletion::Completed>(
                    again.completion().value))
                    << name;
                EXPECT_EQ(disk.accepted().value().manifest.cursor.value(), 11U) << name;
                EXPECT_EQ(disk.upload(outbox).value().metadata.heads,
                          (effects::document::DocumentHeads{{"later-head"}}))
                    << name << ": the save made while the task waited follows the snapshot";
                EXPECT_FALSE(disk.files.contains(rekey_directory.rekey().path().value)) << name;
            }
        }
    }
}

TEST(PushWorkspaceRekeySnapshotTask, AnAnswerOfAnotherStepIsAnImpossibleResult) {
    using Event = PushWorkspaceRekeySnapshotTaskEvent;
    const std::pair<Event, SyncTaskResultKind> cases[] = {
        {Event{Event::AcceptedWorkspaceStored{
             {effects::storage::response::StorageWriteResponse::Written{}}}},
         SyncTaskResultKind::StorageContentWrite},
        {Event{Event::TransitionDeleted{
             {effects::storage::response::StorageDeleteResponse::Deleted{}}}},
         SyncTaskResultKind::StorageDelete},
    };
    for (const auto& [event, result] : cases) {
        log::testing::RecordCapture capture("info");
        RekeyPushDriver driver(PushWorkspaceRekeySnapshotTaskState::targeted(rekey_request(false)));
        driver.answer(written_ok);
        driver.deliver(event);
        EXPECT_EQ(orvella::get<RekeyCompletion::Failed>(driver.completion().value).failure,
                  (completion::TaskFailure{completion::TaskFailure::ImpossibleResult{result}}));
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ElementsAre("sync task failed on impossible result"));
    }
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::push_workspace_rekey_snapshot
