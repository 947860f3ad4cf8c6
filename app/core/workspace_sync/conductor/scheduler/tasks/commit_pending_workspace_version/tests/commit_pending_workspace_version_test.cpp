// The upload drain: what the records on disk make it do, the order of its effects, the server's
// answers, every failure, restarts, and a drain killed at each step that resumes from disk
// without losing a version or sending one twice.
#include "app/core/workspace_sync/conductor/scheduler/tasks/commit_pending_workspace_version/commit_pending_workspace_version.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/workspace_sync/conductor/bootstrapped_workspace.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/save_workspace_locally/save_workspace_locally.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {
namespace commit_pending_workspace_version {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Completion = CommitPendingWorkspaceVersionTaskCompletion;
using Event = CommitPendingWorkspaceVersionTaskEvent;
using State = CommitPendingWorkspaceVersionTaskState;
using Driver = outbox_testing::TaskDriver<State, Event, Completion>;
using effects::http::HttpResult;
using effects::storage::response::StorageResponse;
using outbox_testing::Cursor;
using outbox_testing::FakeDisk;
using outbox_testing::FakeRuntime;
using outbox_testing::FakeServer;
using outbox_testing::G;
using outbox_testing::outbox_path;
using outbox_testing::pending_upload;

// The surroundings of a drain, the same for the whole test program. The ring has generation 3,
// which is why the drains below start with G(3) and the expected upload paths begin with v3.
struct DrainInputs {
    effects::storage::files::layout::WorkspaceDirectoryPath directory =
        outbox_testing::outbox_workspace();
    effects::storage::files::RingFile ring = conductor::testing::ring_of(3);
    workspace_versions_download::ServerAccess server = outbox_testing::outbox_server_access();
    effects::document::SessionId session = effects::document::SessionId::generate();

    std::vector<api::workspace::versions::Cursor> unreadable;
    DrainContext context() const {
        return {directory, ring, server, session, unreadable, ring.generation};
    }
};

// Built once on first use, so the session id generated for it stays the same between the steps of
// a drain and between a drain and its restart.
const DrainInputs& drain_inputs() {
    static const DrainInputs inputs;
    return inputs;
}

// Ties a started task to the fixed inputs, so that tests only choose the answers. First starts,
// follow-up passes and restarts go through here and so run under identical conditions.
Driver driver_from(State::Started started) {
    return Driver(std::move(started.state), std::move(started.command), [](State state, Event e) {
        return State::update(std::move(state), 7, std::move(e), drain_inputs().context());
    });
}

// The target carries no bindings: the drain takes its upload from disk, so a test shapes a pass by
// what it puts on the FakeDisk.
Driver start_drain(bool recovered = false) {
    return driver_from(UploadDrainTarget::start({{}, G(3), recovered}, drain_inputs().directory));
}

// Requests as the driver spells them. The tests compare them with the waiting requests, with the
// full issued order and, in the failure test, with the request that is to be refused.
const std::string read_inflight = "read " + outbox_path("v3/inflight.upload");
const std::string read_pending = "read " + outbox_path("v3/pending.upload");
const std::string write_inflight = "write " + outbox_path("v3/inflight.upload");
const std::string write_pending = "write " + outbox_path("v3/pending.upload");
const std::string delete_inflight = "delete " + outbox_path("v3/inflight.upload");
const std::string delete_pending = "delete " + outbox_path("v3/pending.upload");
const std::string write_accepted = "write " + outbox_path("accepted.workspace");
const std::string post_version = "POST v2/workspace/versions";

// Flattens a completion to one line so that tables can compare it. A pass accepted at cursor 42 on
// ring generation 3 reads "committed at 42, next v3", with " recovered" added when the next target
// has that flag.
std::string completion_text(const Completion& completion) {
    return orvella::visit(
        [](const auto& value) -> std::string {
            using Case = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Case, Completion::Committed>) {
                return "committed at " + std::to_string(value.accepted.cursor.value()) +
                       ", next v" + std::to_string(value.next.ring_generation.value()) +
                       (value.next.recovered ? " recovered" : "");
            } else if constexpr (std::is_same_v<Case, Completion::DrainFinished>) {
                return "drain finished";
            } else if constexpr (std::is_same_v<Case, Completion::Retry>) {
                return "retry " + std::string(to_string(value.operation)) + ": " +
                       effects::http::types::debug_string(value.error);
            } else if constexpr (std::is_same_v<Case, Completion::RingConflict>) {
                return "ring conflict v" + std::to_string(value.server_ring_generation.value());
            } else if constexpr (std::is_same_v<Case, Completion::WorkspaceConflict>) {
                return "workspace conflict " + effects::http::types::debug_string(value.conflict);
            } else {
                // Stands for Failed. An alternative added to Completion without a failure member
                // would not compile here, which forces a decision on its text.
                return "failed: " + completion::to_string(value.failure);
            }
        },
        completion.value);
}

// Where the drain stands: its completion, or its phase and the requests it waits on.
std::string where(const Driver& driver) {
    // Completion is asked for first, so the phase and the waiting requests are read only from a
    // drain that is still running. A fresh drain gives "checking for upload: " followed by the
    // in-flight read, another ": " and the pending read.
    if (driver.finished()) {
        return completion_text(driver.completion());
    }
    std::string text(driver.state().phase_text());
    if (driver.state().pushes_recovered_upload()) {
        text += " (recovered)";
    }
    for (const auto& request : driver.requests()) {
        text += ": " + request;
    }
    return text;
}

// Answers every request from the fakes until the pass ends.
void run_pass(Driver& driver, FakeDisk& disk, FakeServer& server, FakeRuntime& runtime) {
    while (driver.answer_next(disk, server, runtime)) {
    }
}

// The two reads are issued together and may be answered in either order, so each disk layout runs
// twice, once per order, and must lead to the same next step.
TEST(UploadDrainChecking, TheRecordsOnDiskDecideTheNextStepInEitherOrderOfAnswers) {
    const auto upload = pending_upload("h1");
    auto other_generation = pending_upload("h1");
    // Only the basis generation changes. Stored under v3, the record then claims generation 2 and
    // has to be refused as being in the wrong place.
    other_generation.metadata.basis.ring_generation = G(2);
    // Keeps the operation id of upload but carries another payload: two records that claim to be
    // one operation and cannot both be right.
    auto other_payload = outbox_testing::in_flight(upload);
    other_payload.encrypted_payload = effects::storage::files::testing::encrypted(11);
    const auto mismatch =
        "failed: Storage { operation: read pending upload, error: workspace "
        "upload record does not match its storage location }";
    struct Case {
        const char* name;
        std::function<void(FakeDisk&)> disk;
        std::string next;
    };
    // The expected text is a prefix. It covers the three outcomes of the check: nothing to do,
    // promote the pending record, or push the in-flight one, plus the layouts that must fail.
    const Case cases[] = {
        {"no record", [](FakeDisk&) {}, "drain finished"},
        {"pending only", [&](FakeDisk& d) { d.put("v3/pending.upload", upload); },
         "promoting pending upload: " + write_inflight},
        {"in-flight only",
         [&](FakeDisk& d) { d.put("v3/inflight.upload", outbox_testing::in_flight(upload)); },
         "pushing upload (recovered): " + post_version},
        {"both, one upload",
         [&](FakeDisk& d) {
             // Both files holding one operation is what a pass leaves when it stops between
             // writing the in-flight record and deleting the pending one. The promotion resumes at
             // the delete and does not write the in-flight record again.
             d.put("v3/pending.upload", upload);
             d.put("v3/inflight.upload", outbox_testing::in_flight(upload));
         },
         "promoting pending upload: " + delete_pending},
        {"both, two operations: the in-flight one goes first",
         [&](FakeDisk& d) {
             d.put("v3/pending.upload", pending_upload("h2"));
             d.put("v3/inflight.upload", outbox_testing::in_flight(upload));
         },
         "pushing upload (recovered): " + post_version},
        {"both, two operations, the pending one rewritten by a later pull: it replaces the "
         "in-flight one",
         [&](FakeDisk& d) {
             // Differs from the case above only by the 42 passed to pending_upload, and that flips
             // the outcome: the in-flight record is overwritten by the pending one instead of
             // being pushed.
             d.put("v3/pending.upload", pending_upload("h2", 42));
             d.put("v3/inflight.upload", outbox_testing::in_flight(upload));
         },
         "promoting pending upload: " + write_inflight},
        {"one operation id, two payloads",
         [&](FakeDisk& d) {
             d.put("v3/pending.upload", upload);
             d.put("v3/inflight.upload", other_payload);
         },
         "failed: Storage { operation: read pending upload, error: workspace upload records "
         "share a request id but differ }"},
        {"pending file holding an in-flight record",
         [&](FakeDisk& d) { d.put("v3/pending.upload", outbox_testing::in_flight(upload)); },
         mismatch},
        {"pending record of another ring generation",
         [&](FakeDisk& d) { d.put("v3/pending.upload", other_generation); }, mismatch},
        {"damaged pending record",
         [](FakeDisk& d) {
             // Three bytes that do not decode as a record. The expected text stops after "decode:
             // ", so the test does not depend on the decoder's own wording.
             d.files[outbox_path("v3/pending.upload")] = {1, 2, 3};
         },
         "failed: Storage { operation: read pending upload, error: decode: "},
        {"both reads fail: the in-flight failure is reported",
         [](FakeDisk& d) { d.read_error = "permission denied"; },
         "failed: Storage { operation: read inflight upload, error: permission denied }"},
    };
    for (const auto& c : cases) {
        for (const bool pending_first : {false, true}) {
            FakeDisk disk;
            c.disk(disk);
            auto driver = start_drain();
            ASSERT_THAT(driver.requests(), ElementsAre(read_inflight, read_pending)) << c.name;
            // The in-flight read waits at index 0 and the pending read at index 1. Once one is
            // answered the other is alone at index 0, which is why the second answer below uses 0
            // in both orders.
            const auto first = pending_first ? 1U : 0U;
            driver.answer(first,
                          disk.apply(*driver.request<effects::storage::StorageRequest>(first)));
            // One answer decides nothing, not even a failed or damaged read. The drain stays in
            // its phase with the other read outstanding, and this lets the last case report the
            // in-flight failure whichever answer came first.
            EXPECT_EQ(where(driver),
                      "checking for upload: " + (pending_first ? read_inflight : read_pending))
                << c.name;
            driver.answer(0, disk.apply(*driver.request<effects::storage::StorageRequest>(0)));
            EXPECT_THAT(where(driver), ::testing::StartsWith(c.next))
                << c.name << (pending_first ? ", pending answered first" : "");
        }
    }
}

// Each read has a slot that its first answer fills. A later answer for the same slot must neither
// replace the content nor finish the check.
TEST(UploadDrainChecking, ASecondAnswerForAFilledSlotIsIgnored) {
    log::testing::RecordCapture capture("info");
    // Drives the checking phase directly instead of through the driver, because a repeated answer
    // has no waiting request to belong to.
    auto started = checking_for_upload::CheckingForUpload::start(G(3), drain_inputs().directory);
    using checking_for_upload::CheckingForUpload;
    using checking_for_upload::CheckingForUploadEvent;
    using effects::storage::response::StorageReadResponse;
    const auto missing = CheckingForUploadEvent{
        CheckingForUploadEvent::PendingRead{StorageReadResponse{StorageReadResponse::NotFound{}}}};
    auto found = CheckingForUploadEvent{
        CheckingForUploadEvent::PendingRead{StorageReadResponse{StorageReadResponse::Found{
            effects::storage::files::upload::WorkspaceUploadRecord{pending_upload("h1")}
                .to_payload()
                .value()}}}};
    // The first answer fills the pending slot with Missing. The second claims that an upload was
    // found, so letting it through would visibly change what the drain does next.
    auto first = CheckingForUpload::update(std::move(started.state), missing);
    auto second =
        CheckingForUpload::update(std::move(orvella::get<0>(first.arm).state), std::move(found));
    ASSERT_TRUE(second.is_continuing());
    const auto& kept = orvella::get<0>(second.arm).state;
    EXPECT_EQ(to_string(kept),
              "CheckingForUpload { pending: Missing, inflight: InProgress, ring_generation: 3 }");
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("ignoring duplicate storage result in upload drain"));
    // The in-flight read now completes the check. With the slot still Missing the result is
    // NothingFound; had the second answer been taken, the drain would have gone on to promote
    // "h1".
    auto last =
        CheckingForUpload::update(kept, {CheckingForUploadEvent::InflightRead{
                                            StorageReadResponse{StorageReadResponse::NotFound{}}}});
    EXPECT_TRUE(
        orvella::holds_alternative<checking_for_upload::CheckingForUploadTransition::NothingFound>(
            orvella::get<1>(last.arm).transition.value));
}

// Fixes the exact order of a pass's effects, which is what makes it resumable. The in-flight
// record is written before the pending one is deleted, so the upload is on disk throughout, and
// the in-flight record goes last, after whatever the push produced is stored.
TEST(UploadDrain, APassPromotesPushesRecordsAndCleansUpInThatOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> local_heads;
        std::vector<std::string> effects;
    };
    // The number of local heads selects the case. With "h1" alone the document has not moved since
    // the upload; with "h2" after it the acknowledgement also returns a follow-up, which adds one
    // pending write to the sequence.
    const Case cases[] = {
        {"nothing changed meanwhile",
         {"h1"},
         {read_inflight, read_pending, write_inflight, delete_pending, post_version, "document",
          write_accepted, delete_inflight}},
        {"changed meanwhile: the follow-up is stored before the in-flight record goes",
         {"h1", "h2"},
         {read_inflight, read_pending, write_inflight, delete_pending, post_version, "document",
          write_accepted, write_pending, delete_inflight}},
    };
    for (const auto& c : cases) {
        FakeDisk disk;
        FakeServer server;
        FakeRuntime runtime;
        for (const auto& head : c.local_heads) {
            runtime.local_heads.push_back({{head}});
        }
        const auto upload = pending_upload("h1");
        disk.put("v3/pending.upload", upload);
        auto driver = start_drain();
        run_pass(driver, disk, server, runtime);
        // Compares the full list, so an additional, missing or swapped effect fails the test even
        // if the files end up the same.
        EXPECT_EQ(driver.issued(), c.effects) << c.name;
        ASSERT_EQ(where(driver), "committed at 42, next v3") << c.name;
        const auto& committed = orvella::get<Completion::Committed>(driver.completion().value);
        // Stays at "h1" in the second case too: the later "h2" is in the follow-up and does not
        // count as pushed until a pass of its own is accepted.
        EXPECT_EQ(committed.heads, (effects::document::DocumentHeads{{"h1"}})) << c.name;
        EXPECT_THAT(committed.next.asset_bindings, IsEmpty()) << c.name;
        EXPECT_EQ(runtime.acknowledged, (std::vector<effects::document::DocumentHeads>{{{"h1"}}}))
            << c.name;
        ASSERT_EQ(server.versions.size(), 1U) << c.name;
        // What the server received equals the request of the original pending upload, so promoting
        // it to in-flight does not alter what is sent.
        EXPECT_EQ(server.versions[0].request, upload.request()) << c.name;
        EXPECT_FALSE(disk.has("v3/inflight.upload")) << c.name;
        const auto accepted = disk.accepted();
        ASSERT_TRUE(accepted.has_value()) << c.name;
        EXPECT_EQ(accepted->manifest.cursor, Cursor(42)) << c.name;
        EXPECT_EQ(accepted->heads, (effects::document::DocumentHeads{{"h1"}})) << c.name;
        const auto follow_up = disk.upload("v3/pending.upload");
        // A pending file at the end of the pass can only be the follow-up, since the original was
        // deleted during promotion.
        ASSERT_EQ(follow_up.has_value(), c.local_heads.size() == 2) << c.name;
        if (follow_up) {
            const auto& metadata = follow_up->metadata;
            EXPECT_EQ(metadata.phase, effects::document::WorkspaceUploadPhase::Pending);
            // The follow-up is an operation of its own, not a repeat of the accepted one. Its
            // basis is the version just accepted, generation 3 at cursor 42, so it continues from
            // there.
            EXPECT_NE(metadata.operation_id, upload.metadata.operation_id);
            EXPECT_EQ(metadata.basis, (effects::document::WorkspaceUploadBasis{G(3), Cursor(42)}));
            EXPECT_EQ(metadata.heads, (effects::document::DocumentHeads{{"h2"}}));
            // The next pass of the same ring generation sends it.
            auto next =
                driver_from(UploadDrainTarget::start(committed.next, drain_inputs().directory));
            // Uses the target returned by the first pass without changes. The server numbers the
            // second version 43, and as the document has no later head, no further pending record
            // is left.
            run_pass(next, disk, server, runtime);
            EXPECT_EQ(where(next), "committed at 43, next v3");
            EXPECT_FALSE(disk.has("v3/pending.upload"));
        }
    }
}

// A disk holding one pending upload of changes up to "h1", a document with a later change "h2"
// and a server whose head is the upload's basis.
struct World {
    FakeDisk disk;
    FakeServer server;
    FakeRuntime runtime;
    effects::document::WorkspaceUpload upload = pending_upload("h1");

    World() {
        disk.put("v3/pending.upload", upload);
        // The second head makes the first accepted push yield a follow-up, so a complete drain of
        // this world sends two versions.
        runtime.local_heads = {{{"h1"}}, {{"h2"}}};
    }

    // Answers from the fakes until the drain reaches the phase or ends.
    void drive_to(Driver& driver, std::string_view phase) {
        // The phase is compared before the next answer is given, so the drain stops on entering
        // it, with its requests still waiting. A phase that is not met lets the drain run to its
        // end, which is why callers check where it stopped.
        while (!driver.finished() && driver.state().phase_text() != phase &&
               driver.answer_next(disk, server, runtime)) {
        }
    }
};

// Carries a failure kind besides the message, so that a test can check that both survive up to the
// task's completion.
StorageResponse disk_full() {
    return {StorageResponse::Error{"disk full", effects::storage::StorageFailureKind::DiskFull}};
}

// The push is the one step whose answer comes from the server, and the table sorts the answers
// into retry, ring conflict, workspace conflict and failure. None of them is an acceptance, so the
// in-flight record has to survive each one.
TEST(UploadDrainPush, TheAnswerDecidesAndTheInflightRecordStaysUnlessAccepted) {
    namespace versions = api::workspace::versions;
    const std::string transient =
        "committing pending workspace version met a transient server answer; pushing it again "
        "after the back-off";
    const std::string unnamed =
        "committing pending workspace version met a conflict the server did not name; pushing "
        "it again once the pulls bring what it holds";
    using Refusal = versions::PostWorkspaceVersionError;
    const api::client::WorkspaceHead head{G(3), Cursor(44)};
    // The level is part of the expectation: warn for a retry, info for a conflict, error for an
    // unexpected failure. The message is looked up at that level alone.
    struct Case {
        const char* name;
        HttpResult answer;
        std::string completion;
        log::Level level;
        std::string message;
    };
    // Retried answers share the completion prefix and the warn level, so the cases name only the
    // error and which of the two messages applies.
    const auto retried = [&](const char* name, HttpResult answer, std::string error,
                             const std::string& message) {
        return Case{name, std::move(answer), "retry push version: " + std::move(error),
                    log::Level::warn, message};
    };
    // Ok means that an HTTP exchange took place, whatever its status. A 500 or a 409 is therefore
    // an Ok result here, unlike a lost connection or a timeout, which are Err.
    const auto reply = [](std::uint16_t status, std::vector<effects::http::HttpHeader> headers,
                          std::string_view body) {
        return HttpResult{HttpResult::Ok{{status, std::move(headers), {body.begin(), body.end()}}}};
    };
    // An unreadable 200 is retried just like a lost connection, because in both the outcome of the
    // push is unknown. A 409 is split by its body: a refusal that the client can name ends the
    // pass with that conflict or failure, while an unnamed one is retried.
    const Case cases[] = {
        retried("lost connection", {HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}},
                "NetworkError", transient),
        retried("timed out", {HttpResult::Err{{effects::http::HttpError::Timeout{}}}},
                "NetworkError", transient),
        retried("server error", reply(500, {}, ""), "ServerError", transient),
        retried("unavailable", reply(503, {}, ""), "ServerError", transient),
        retried("unavailable for a while", reply(503, {{"Retry-After", "20"}}, ""), "ServerError",
                transient),
        retried("request timeout", reply(408, {}, ""), "ServerError", transient),
        retried("throttled", reply(429, {}, ""), "TooManyRequests", transient),
        retried("throttled for a while", reply(429, {{"Retry-After", "20"}}, ""), "TooManyRequests",
                transient),
        retried("invalid JSON", reply(200, {}, R"({"cursor":)"), "ParseError", transient),
        retried("wrong shape", reply(200, {}, R"({"cursor":"seven"})"), "ParseError", transient),
        // The server holds what this device has not seen yet: pulled while the push waits.
        retried("409 naming an unknown refusal", reply(409, {}, R"({"error":"somethingNew"})"),
                "Conflict(Message(\"somethingNew\"))", unnamed),
        retried("409 without a body", reply(409, {}, ""), "Conflict(Message(\"409 Conflict\"))",
                unnamed),
        {"newer ring", FakeServer::refusal({Refusal::RingGenerationConflict{G(5)}}),
         "ring conflict v5", log::Level::info,
         "pending workspace version rejected by newer ring; preserving inflight material"},
        {"basis superseded", FakeServer::refusal({Refusal::WorkspaceBasisSuperseded{head}}),
         "workspace conflict WorkspaceBasisSuperseded", log::Level::info,
         "pending workspace version rejected by current workspace state; preserving inflight "
         "material"},
        {"snapshot required", FakeServer::refusal({Refusal::SnapshotRequired{head}}),
         "workspace conflict SnapshotRequired", log::Level::info,
         "pending workspace version rejected by current workspace state; preserving inflight "
         "material"},
        {"re-key snapshot required",
         FakeServer::refusal({Refusal::RekeySnapshotRequired{G(4), head}}),
         "workspace conflict RekeySnapshotRequired", log::Level::info,
         "pending workspace version rejected by current workspace state; preserving inflight "
         "material"},
        {"re-key not required", FakeServer::refusal({Refusal::RekeyNotRequired{G(3), head}}),
         "workspace conflict RekeyNotRequired", log::Level::info,
         "pending workspace version rejected by current workspace state; preserving inflight "
         "material"},
        {"operation id reused for another body: not a success",
         FakeServer::refusal({Refusal::OperationIdConflict{}}),
         "failed: CloudOperation { operation: push version, error: Conflict", log::Level::error,
         "committing pending workspace version failed unexpectedly"},
        {"quota", FakeServer::refusal({Refusal::StorageQuotaExceeded{}}),
         "failed: CloudOperation { operation: push version, error: Conflict", log::Level::error,
         "committing pending workspace version failed unexpectedly"},
        {"bad request",
         {HttpResult::Ok{{400, {}, {}}}},
         "failed: CloudOperation { operation: push version, error: BadRequest",
         log::Level::error,
         "committing pending workspace version failed unexpectedly"},
    };
    for (const auto& c : cases) {
        World world;
        auto driver = start_drain();
        // Stops before the request is answered, so the answer of the case takes the place of the
        // fake server's and nothing is recorded there.
        world.drive_to(driver, "pushing upload");
        ASSERT_EQ(driver.requests(), std::vector<std::string>{post_version}) << c.name;
        // Starts after the earlier phases have run, so their log records cannot mix with the
        // single message expected for the answer.
        log::testing::RecordCapture capture("info");
        driver.answer(0, c.answer);
        EXPECT_THAT(where(driver), ::testing::StartsWith(c.completion)) << c.name;
        EXPECT_THAT(capture.messages(c.level), ElementsAre(c.message)) << c.name;
        // A retry completes the pass without issuing another request; pushing again is left to
        // whoever handles the completion.
        EXPECT_THAT(driver.requests(), IsEmpty()) << c.name;
        // Compares the whole record, not just its presence, so that a later attempt sends the same
        // operation again.
        EXPECT_EQ(world.disk.upload("v3/inflight.upload"), outbox_testing::in_flight(world.upload))
            << c.name;
    }
}

// An in-flight record found at the start may already have reached the server, so its push is
// marked as recovered both in the state and in the logs.
TEST(UploadDrainPush, ARecoveredPushSaysSoInItsLogs) {
    World world;
    // Removes the pending upload that World puts on disk. Only the in-flight record remains, and
    // the check then goes straight to pushing without a promotion.
    world.disk.files.clear();
    world.disk.put("v3/inflight.upload", outbox_testing::in_flight(world.upload));
    // Installed before the drain starts, because the "pushing workspace upload" record is written
    // on the way into the phase, before an answer is given.
    log::testing::RecordCapture capture("info");
    auto driver = start_drain(true);
    world.drive_to(driver, "pushing upload");
    ASSERT_TRUE(driver.state().pushes_recovered_upload());
    ASSERT_NE(driver.state().asset_bindings(), nullptr);
    driver.answer(0, HttpResult{HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}});
    const auto records = capture.records();
    const auto has_field = [](const log::testing::CapturedRecord& record, std::string_view name,
                              std::string_view value) {
        return std::any_of(record.fields.begin(), record.fields.end(), [&](const auto& field) {
            return field.name == name && field.value == value;
        });
    };
    const auto pushing = std::find_if(records.begin(), records.end(), [](const auto& record) {
        return record.message == "pushing workspace upload";
    });
    ASSERT_NE(pushing, records.end());
    EXPECT_TRUE(has_field(*pushing, "recovered", "true"));
    // The last record is the one about the failed attempt. It names the step "pushing recovered
    // upload", so the two kinds of push can be told apart there as well.
    EXPECT_TRUE(has_field(records.back(), "step", "pushing recovered upload"));
    EXPECT_EQ(where(driver),
              "retry push version: NetworkError(\"Could not access server: offline\")");
}

// Walks through the steps other than the reads and the push, and refuses one of them per case. The
// flags state which records must remain, so that the next pass can pick up the work.
TEST(UploadDrain, EachLaterFailureEndsThePassAndKeepsWhatTheNextPassNeeds) {
    struct Case {
        std::string failing;
        std::string completion;
        bool inflight_kept;
        bool pending_kept;
    };
    // While the in-flight write fails the pending record is still the only copy, and when the
    // pending delete fails both exist. From the acknowledgement on, the in-flight record covers
    // the upload until it is deleted. A pending file in the last case is the follow-up, already
    // stored.
    const Case cases[] = {
        {write_inflight, "failed: Storage { operation: write inflight upload, error: disk full }",
         false, true},
        {delete_pending, "failed: Storage { operation: delete pending upload, error: disk full }",
         true, true},
        {"document",
         "failed: DocumentRuntime { operation: consolidate ack, error: Runtime(\"worker gone\") }",
         true, false},
        {write_accepted,
         "failed: Storage { operation: write accepted workspace, error: disk full }", true, false},
        {write_pending, "failed: Storage { operation: write pending upload, error: disk full }",
         true, false},
        {delete_inflight, "failed: Storage { operation: delete inflight upload, error: disk full }",
         true, true},
    };
    for (const auto& c : cases) {
        World world;
        auto driver = start_drain();
        while (!driver.requests().empty()) {
            // Requests before the failing one are answered normally, so the world has really gone
            // through those steps. The match is by the request's text, and "document" stands for
            // the acknowledgement.
            if (driver.requests().front() != c.failing) {
                driver.answer_next(world.disk, world.server, world.runtime);
            } else if (const auto* ask = driver.request<effects::document::DocumentRequest>()) {
                const auto& ack =
                    orvella::get<effects::document::ConsolidateAckRequest>(ask->value);
                // The document runtime has its own response type, so the storage error cannot be
                // used here. The trace is taken from the request, so that the answer belongs to
                // the question that was asked.
                driver.answer(
                    0,
                    effects::document::DocumentResponse{effects::document::ConsolidateAckResponse{
                        ack.trace,
                        effects::document::DocumentRuntimeError{
                            effects::document::DocumentRuntimeError::Runtime{"worker gone"}}}});
            } else {
                // The request is refused without being applied to the fake disk, so the file stays
                // as it was before the step.
                driver.answer(0, disk_full());
            }
        }
        EXPECT_EQ(where(driver), c.completion) << c.failing;
        // Every storage step's failure keeps what the shell met, a delete's as a write's.
        if (c.failing != "document") {
            const auto* failed = orvella::get_if<Completion::Failed>(&driver.completion().value);
            ASSERT_NE(failed, nullptr) << c.failing;
            const auto* storage =
                orvella::get_if<completion::TaskFailure::Storage>(&failed->failure.value);
            ASSERT_NE(storage, nullptr) << c.failing;
            EXPECT_EQ(storage->cause, effects::storage::StorageFailureKind::DiskFull) << c.failing;
        }
        // In the write_accepted case, for example, the promotion has already deleted the pending
        // file and the refused write comes before the follow-up is stored. Only the in-flight
        // record is left, and the next pass pushes it again.
        EXPECT_EQ(world.disk.has("v3/inflight.upload"), c.inflight_kept) << c.failing;
        EXPECT_EQ(world.disk.has("v3/pending.upload"), c.pending_kept) << c.failing;
    }
}

// Feeds each phase an answer it has no use for. The task must end with ImpossibleResult naming the
// kind of answer, log one warning and request nothing more.
TEST(UploadDrain, AnAnswerThePhaseCannotTakeFailsTheTaskAsImpossible) {
    using effects::storage::response::StorageDeleteResponse;
    using effects::storage::response::StorageReadResponse;
    using effects::storage::response::StorageWriteResponse;
    // The events are built once and the table points to them, as some serve two phases. Each is a
    // success answer, so it is refused for arriving in the wrong place and not for its content.
    const auto read = Event{checking_for_upload::CheckingForUploadEvent{
        checking_for_upload::CheckingForUploadEvent::InflightRead{
            StorageReadResponse{StorageReadResponse::NotFound{}}}}};
    const auto removed = Event{promoting_pending::PromotingPendingEvent{
        promoting_pending::PromotingPendingEvent::PendingRemoved{
            StorageDeleteResponse{StorageDeleteResponse::Deleted{}}}}};
    const auto pushed = Event{pushing_upload::PushingUploadEvent{
        pushing_upload::PushingUploadEvent::WorkspaceVersionUploaded{
            effects::http::types::PushVersionCloudResponse(
                api::workspace::versions::PostWorkspaceVersionResponse{Cursor(42)})}}};
    const auto step = Event{storing_accepted_workspace::StoringAcceptedWorkspaceEvent{
        storing_accepted_workspace::StoringAcceptedWorkspaceEvent::StorePendingUploadStep{
            {store_pending_upload_step::StorePendingUploadStepEvent::PendingUploadStored{
                StorageWriteResponse{StorageWriteResponse::Written{}}}}}}};
    const auto deleted = Event{cleaning_inflight_upload::CleaningInflightUploadEvent{
        StorageDeleteResponse{StorageDeleteResponse::Deleted{}}}};
    struct Case {
        const char* phase;
        const Event* event;
        std::string result;
        std::string warning;
    };
    const std::string impossible = "sync task failed on impossible result";
    // Two rows use an event of the right phase at the wrong step: the pending removal while the
    // in-flight write is outstanding, and the follow-up's write while the accepted record is.
    // Those machines log their own warning. The other rows pair a phase with another phase's event
    // and get the general one.
    const Case cases[] = {
        {"checking for upload", &pushed, "push version", impossible},
        {"promoting pending upload", &removed, "storage delete",
         "pending promotion received an unexpected storage result"},
        {"pushing upload", &read, "storage content read", impossible},
        {"recording accepted heads", &deleted, "storage delete", impossible},
        {"storing accepted workspace", &step, "storage content write",
         "sync task failed on impossible accepted workspace storage result"},
        {"cleaning inflight upload", &removed, "storage delete", impossible},
    };
    for (const auto& c : cases) {
        World world;
        auto driver = start_drain();
        world.drive_to(driver, c.phase);
        ASSERT_EQ(driver.state().phase_text(), c.phase);
        log::testing::RecordCapture capture("warn");
        // Copied, because update consumes its event and the table still needs the original for
        // other rows.
        auto event = *c.event;
        // Calls update on a copy of the driver's state instead of answering a request, since no
        // waiting request would accept an answer of this kind.
        auto outcome = State::update(driver.state(), 7, std::move(event), drain_inputs().context());
        ASSERT_FALSE(outcome.is_continuing()) << c.phase;
        auto& finished = orvella::get<1>(outcome.arm);
        EXPECT_EQ(completion_text(finished.transition),
                  "failed: ImpossibleResult { result: " + c.result + " }")
            << c.phase;
        EXPECT_TRUE(finished.command.is_done()) << c.phase;
        EXPECT_THAT(capture.messages(log::Level::warn), ElementsAre(c.warning)) << c.phase;
    }
}

// A restart drops the progress held in memory and keeps only the ring generation. It must
// therefore work from whichever records the interrupted phase had left on disk.
TEST(UploadDrain, ARestartFromAnyPhaseReadsTheSameOutboxAgain) {
    for (const auto* phase :
         {"checking for upload", "promoting pending upload", "pushing upload",
          "recording accepted heads", "storing accepted workspace", "cleaning inflight upload"}) {
        World world;
        auto driver = start_drain();
        world.drive_to(driver, phase);
        ASSERT_EQ(driver.state().phase_text(), phase);
        EXPECT_EQ(driver.state().ring_generation(), G(3)) << phase;
        log::testing::RecordCapture capture("warn");
        auto restarted = driver_from(
            State::restart_from_durable_upload(driver.state(), drain_inputs().directory));
        // Whatever the phase was, the restarted drain begins with both reads, and so goes through
        // the same decision as a first start.
        EXPECT_EQ(where(restarted), "checking for upload: " + read_inflight + ": " + read_pending)
            << phase;
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ElementsAre("restarting active upload drain from durable outbox"))
            << phase;
        // The restarted pass finishes the work from what the disk holds.
        while (!restarted.finished() ||
               orvella::holds_alternative<Completion::Committed>(restarted.completion().value)) {
            if (restarted.finished()) {
                restarted = driver_from(UploadDrainTarget::start(
                    orvella::get<Completion::Committed>(restarted.completion().value).next,
                    drain_inputs().directory));
            }
            run_pass(restarted, world.disk, world.server, world.runtime);
        }
        // Two versions, for "h1" and "h2". Restarting after the push sends the first upload again
        // under its operation id, and the count shows that the server did not store it twice.
        EXPECT_EQ(world.server.versions.size(), 2U) << phase;
    }
}

// Runs passes the way the scheduler does (a committed pass is followed by another of the same
// ring generation) until the drain is finished or `budget` answers were given; then carries out
// the next request without its answer when `lose_answer` is set. False when the budget ran out.
bool drain(World& world, Driver driver, std::size_t budget, bool lose_answer) {
    for (;;) {
        while (!driver.requests().empty()) {
            // Looked at only while a request is waiting, so a budget equal to the number of
            // answers needed is enough: 19 completes the drain below, and 18 stops with one
            // request open.
            if (budget == 0) {
                if (lose_answer) {
                    // Models a crash after the effect but before its answer. The disk, server or
                    // runtime has changed, and the drain never learns of it.
                    driver.apply_without_answer(world.disk, world.server, world.runtime);
                }
                return false;
            }
            --budget;
            driver.answer_next(world.disk, world.server, world.runtime);
        }
        EXPECT_TRUE(driver.finished());
        const auto* committed = orvella::get_if<Completion::Committed>(&driver.completion().value);
        // In these worlds the sequence can end only with "drain finished"; another completion,
        // such as a retry, is reported as a test failure although the function still returns true.
        if (committed == nullptr) {
            EXPECT_EQ(where(driver), "drain finished");
            return true;
        }
        driver = driver_from(UploadDrainTarget::start(committed->next, drain_inputs().directory));
    }
}

// Stops the drain after each possible number of answers, throws the driver away and starts again
// from disk, so the result depends on the stored records and not on anything in memory.
TEST(UploadDrain, ADrainKilledAtAnyStepResumesFromDiskWithoutLosingOrRepeatingAVersion) {
    // A whole drain, uninterrupted: passes of nine, eight and two answers.
    const std::size_t steps = 19;
    // The upper end is included, so the uninterrupted drain is checked against the same
    // expectations. There no request is left open, and lose_answer makes no difference.
    for (std::size_t killed_after = 0; killed_after <= steps; ++killed_after) {
        for (const bool lose_answer : {false, true}) {
            const auto name = "killed after " + std::to_string(killed_after) + " answers" +
                              (lose_answer ? ", the next one carried out but lost" : "");
            World world;
            const bool done = drain(world, start_drain(), killed_after, lose_answer);
            ASSERT_EQ(done, killed_after == steps) << name;
            if (!done) {
                // The next start: the bootstrap finds what the outbox holds.
                const auto recovered = RecoveredWorkspaceUploadDrain::from_validated_uploads(
                    G(3), world.disk.upload("v3/pending.upload"),
                    world.disk.upload("v3/inflight.upload"));
                // With 17 answers the second pass has deleted its in-flight record and the outbox
                // is empty. When nothing is recovered no drain runs, and the checks below apply to
                // the disk just as the killed run left it.
                if (recovered) {
                    // The budget of 1000 is far above the 19 answers of a whole drain, so the
                    // resumed run is not cut short but still cannot loop forever.
                    ASSERT_TRUE(drain(world,
                                      driver_from(UploadDrainTarget::start(
                                          {recovered->asset_bindings, recovered->ring_generation,
                                           recovered->has_inflight},
                                          drain_inputs().directory)),
                                      1000, false))
                        << name;
                }
            }
            // The hardest case is the push carried out with its answer lost, after 4 answers: the
            // server holds the version while the disk still says in flight. The resumed drain
            // sends it again, and the count must stay at 2.
            ASSERT_EQ(world.server.versions.size(), 2U) << name;
            // The first version is still the original upload, so resuming neither rebuilt it nor
            // let the later change overtake it.
            EXPECT_EQ(world.server.versions[0].request, world.upload.request()) << name;
            EXPECT_EQ(world.server.versions[1].cursor, Cursor(43)) << name;
            EXPECT_FALSE(world.disk.has("v3/pending.upload")) << name;
            EXPECT_FALSE(world.disk.has("v3/inflight.upload")) << name;
            const auto accepted = world.disk.accepted();
            ASSERT_TRUE(accepted.has_value()) << name;
            EXPECT_EQ(accepted->manifest.cursor, Cursor(43)) << name;
            // Together with cursor 43 this shows that the accepted record describes the second
            // version, with the later edit counted as pushed.
            EXPECT_EQ(accepted->heads, (effects::document::DocumentHeads{{"h2"}})) << name;
        }
    }
}

// A local save of the next edit, run to its end on the world's disk and runtime; its upload.
effects::document::WorkspaceUpload save_locally(World& world, std::uint64_t edit_generation) {
    using Save = save_workspace_locally::SaveWorkspaceLocallyTaskState;
    using SaveDriver =
        outbox_testing::TaskDriver<Save, save_workspace_locally::SaveWorkspaceLocallyTaskEvent,
                                   Save::Completion>;
    static const auto materials = assets::WorkspaceAssetMaterials::from_materials({});
    Save state;
    state.document = std::make_shared<const documents::workspace::WorkspaceDocument>(
        documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                              {"a", "p", "g", "n"}));
    state.edit_generation = edit_generation;
    // Each save is started on generation 3 at cursor 41, the state before anything from this test
    // was accepted. Cursor 42 in the test below can therefore only come from the push.
    auto started =
        Save::start(std::move(state), 5, drain_inputs().ring,
                    {G(3), api::workspace::versions::WorkspaceVersionKind::Change, Cursor(41), {}},
                    drain_inputs().session);
    SaveDriver driver(std::move(started.state), std::move(started.command), [](Save s, auto e) {
        return Save::update(std::move(s), std::move(e), drain_inputs().directory, materials);
    });
    while (driver.answer_next(world.disk, world.server, world.runtime)) {
    }
    // Expects the save to have completed with an upload, which holds here because the fakes are
    // not told to fail.
    return *orvella::get<Save::Completion::Completed>(driver.completion().value).payload.upload;
}

// Combines a real save, a push that fails and another save. The second edit must reach the server
// after the first one, built on the version that the first one produced.
TEST(UploadDrain, ASaveWhileAnUploadIsInFlightIsSentInTheFollowingPassAsTheFollowUp) {
    World world;
    // Removes the upload and the heads that World prepares, so the files and heads seen below come
    // from the two saves alone.
    world.disk.files.clear();
    world.runtime.local_heads.clear();
    const auto first = save_locally(world, 1);
    ASSERT_EQ(world.disk.upload("v3/pending.upload"), first);

    // The push cannot reach the server: the upload stays in flight.
    auto offline = start_drain();
    while (!offline.requests().empty()) {
        // Only the HTTP request is refused; reads, the promotion and its delete are carried out.
        // The pass ends with the first upload in flight and the pending slot free for the next
        // save.
        if (offline.request<effects::http::HttpEffect>() != nullptr) {
            offline.answer(0,
                           HttpResult{HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}});
        } else {
            offline.answer_next(world.disk, world.server, world.runtime);
        }
    }
    ASSERT_THAT(where(offline), ::testing::StartsWith("retry push version"));
    const auto second = save_locally(world, 2);
    EXPECT_NE(second.metadata.operation_id, first.metadata.operation_id);
    // The second save writes its own pending record and must leave the in-flight one as it is,
    // because the server may already hold that operation.
    ASSERT_EQ(world.disk.upload("v3/inflight.upload"), outbox_testing::in_flight(first));

    // The recovered pass sends the in-flight upload first. Its acknowledgement yields a follow-up
    // with the second edit, which is written over the pending file and sent by the next pass.
    ASSERT_TRUE(drain(world, start_drain(true), 1000, false));
    ASSERT_EQ(world.server.versions.size(), 2U);
    EXPECT_EQ(world.server.versions[0].request, outbox_testing::in_flight(first).request());
    // The second save's own record was replaced by the follow-up of the accepted push.
    const auto& follow_up = world.server.versions[1].request;
    // A different id from the second save's shows that the saved record itself was not sent.
    // Sending both would have stored the second edit twice, and the count of 2 above rules that
    // out.
    EXPECT_NE(follow_up.operation_id, second.metadata.operation_id);
    // The second save was made on cursor 41, whereas the version sent for it rests on cursor 42,
    // the one the first push received.
    EXPECT_EQ(follow_up.basis, (api::workspace::versions::WorkspaceVersionBasis{G(3), Cursor(42)}));
    EXPECT_EQ(world.disk.accepted()->heads, (effects::document::DocumentHeads{{"s2"}}));
    EXPECT_FALSE(world.disk.has("v3/pending.upload"));
    EXPECT_FALSE(world.disk.has("v3/inflight.upload"));
}

TEST(UploadDrainTarget, ARetriedUploadIsDrainedAsRecoveredFromItsBasisGeneration) {
    auto upload = outbox_testing::in_flight(pending_upload("h1"));
    // Gives the upload a ring generation of 4 while its basis stays at 3. The expected target
    // names 3, so the drain looks in the v3 outbox, where the record is kept, and not under the
    // newer generation.
    upload.metadata.ring_generation = G(4);
    upload.metadata.asset_bindings = {effects::storage::files::testing::binding('1')};
    // The bindings and the recovered flag are passed through unchanged; only the generation is
    // chosen between two candidates.
    EXPECT_EQ(UploadDrainTarget::for_upload(upload, true),
              (UploadDrainTarget{upload.metadata.asset_bindings, G(3), true}));
}

}  // namespace
}  // namespace commit_pending_workspace_version
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
