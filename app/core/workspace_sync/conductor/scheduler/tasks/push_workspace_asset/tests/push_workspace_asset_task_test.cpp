// The asset upload drain: what it does for each state of the asset directory, whatever order the
// three reads are answered in, how the server's answer ends it, and that no failure removes an
// upload record.
#include "app/core/workspace_sync/conductor/scheduler/tasks/push_workspace_asset/push_workspace_asset_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/asset_transfer/tests/task_driver.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {
namespace {

using effects::document::WorkspaceUploadPhase;
using effects::storage::response::StorageResponse;
using push_workspace_asset::PushWorkspaceAssetTaskCompletion;
using push_workspace_asset::PushWorkspaceAssetTaskEvent;
using push_workspace_asset::PushWorkspaceAssetTaskState;
using push_workspace_asset::WorkspaceAssetUploadRecord;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AssetRecord = effects::storage::files::asset_binding::AcceptedWorkspaceAssetRecord;
using PushDriver = TaskDriver<PushWorkspaceAssetTaskState, PushWorkspaceAssetTaskEvent,
                              PushWorkspaceAssetTaskCompletion>;
using G = api::ring::RingGeneration;
using Step = PushWorkspaceAssetTaskState::Step;

// The ids differ only near their ends (a1, b1, c1), so an assertion that gets the document, asset
// or request id in the wrong place fails visibly.
const auto push_document =
    *api::id::WorkspaceAssetDocumentId::from_str("00000000-0000-4000-8000-0000000000a1");
const auto push_asset =
    *api::id::WorkspaceAssetPublicId::from_str("00000000-0000-4000-8000-0000000000b1");
const auto push_request = *api::id::RequestId::from_str("00000000-0000-4000-8000-0000000000c1");
// Built from push_document and so must stay below it: globals of one file are initialised from top
// to bottom.
const std::string push_folder = model::testing::sample_account_directory + "/workspace/v5/assets/" +
                                api::id::to_string(push_document);
// Spelled the way the driver labels an outstanding HTTP request, method first and no host, so the
// tests can both look for it and answer it by this text.
const std::string push_url = "PUT v2/workspace/assets/" + api::id::to_string(push_asset);

// The bytes are static so that each call returns the same content. Pending and in-flight records
// from here therefore differ in their phase alone, which the comparison after the promotion and
// the "interrupted promotion" case depend on.
WorkspaceAssetUploadRecord push_record(WorkspaceUploadPhase phase) {
    static const auto bytes = effects::storage::files::testing::encrypted(8);
    return {phase, G(5), push_document, push_asset, push_request, bytes};
}

// Goes through the record's own encoding, so the task has to decode what it reads just as it would
// a real file. A record that cannot be encoded breaks the test here, at value(), and not in the
// task.
StorageResponse push_stored(const auto& record) {
    return StorageResponse{StorageResponse::Found{record.to_payload().value()}};
}

// The defaults describe the location start_push_task works on, document push_document at
// generation 5. Overriding the document gives a record that does not belong there, while another
// asset id gives a valid record of some other upload.
StorageResponse push_accepted_of(api::id::WorkspaceAssetPublicId asset,
                                 api::id::WorkspaceAssetDocumentId document = push_document,
                                 G generation = G(5)) {
    return push_stored(
        AssetRecord{generation, document, asset, effects::storage::files::testing::encrypted(8)});
}

const StorageResponse push_absent{StorageResponse::NotFound{}};
const StorageResponse push_written{StorageResponse::Written{}};
const StorageResponse push_deleted{StorageResponse::Deleted{}};
// The text "disk full" comes back word for word in the failures that
// AStorageFailureOfEachStepNamesItsOperation expects.
const StorageResponse push_disk_full{StorageResponse::Error{"disk full"}};

// Sends the opening reads at once, so the driver returned here already has three requests out.
// From then on each answer or fed event passes through the closure, which supplies the
// surroundings that update needs on top of state and event.
PushDriver start_push_task() {
    const auto directory = model::testing::sample_scope().workspace_directory();
    // The closure captures the directory by value because the driver keeps it after this function
    // has returned. Start and update must get the same directory, or later requests would name
    // other paths than the reads.
    return PushDriver(
        PushWorkspaceAssetTaskState::start(PushWorkspaceAssetTaskState(push_document, G(5)),
                                           directory),
        [directory](PushWorkspaceAssetTaskState state, PushWorkspaceAssetTaskEvent event) {
            return PushWorkspaceAssetTaskState::update(
                std::move(state), std::move(event), directory,
                effects::environment::RuntimeKind::Production,
                effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
                {api::auth::authentication::ClientAuthentication::Bearer{
                    api::token::ClientToken::try_from("ct_session").value()}});
        });
}

// The three reads' answers, keyed by the file each one reads.
struct PushDirectory {
    // Absent by default, so a test names only the files that matter and `{}` in a case table
    // stands for an empty directory.
    StorageResponse accepted = push_absent;
    StorageResponse inflight = push_absent;
    StorageResponse pending = push_absent;
};

// Answers the three reads in the order the permutation gives (0 accepted, 1 inflight, 2 pending).
void answer_push_reads(PushDriver& driver, const PushDirectory& directory,
                       std::array<int, 3> order) {
    // The order must hold each of 0, 1 and 2 once. With a duplicate one read would stay
    // unanswered, and the task decides nothing until it has all three.
    for (const int file : order) {
        switch (file) {
            case 0:
                driver.answer("/accepted.asset", directory.accepted);
                break;
            case 1:
                driver.answer("/inflight.upload", directory.inflight);
                break;
            default:
                driver.answer("/pending.upload", directory.pending);
        }
    }
}

std::vector<std::array<int, 3>> every_read_order() {
    // Must start sorted: next_permutation returns false after the last order in lexicographic
    // sequence and does not wrap round first. From 0, 1, 2 it yields all six orders; from 1, 0, 2
    // it would stop after four.
    std::array<int, 3> order{0, 1, 2};
    std::vector<std::array<int, 3>> orders;
    // The body runs before the first step, otherwise the sorted order itself would be left out.
    do {
        orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

TEST(PushWorkspaceAssetTask, StartsByReadingTheThreeUploadFilesTogether) {
    log::testing::RecordCapture capture("info");
    auto driver = start_push_task();
    // ElementsAre compares position by position, so this fixes the order in which the reads are
    // listed as well as the fact that they go out together.
    EXPECT_THAT(driver.outstanding(), ElementsAre("read " + push_folder + "/accepted.asset",
                                                  "read " + push_folder + "/inflight.upload",
                                                  "read " + push_folder + "/pending.upload"));
    EXPECT_EQ(to_string(driver.state()),
              "checking workspace asset uploads for " + api::id::to_string(push_document));
    EXPECT_THAT(capture.messages(log::Level::info),
                ElementsAre("checking durable workspace asset upload state"));
}

// Walks one upload through the whole drain and checks after each answer that a single next request
// is out. The order it fixes is what makes an interruption harmless to the upload: a record is
// removed only once its successor on disk has been confirmed.
TEST(PushWorkspaceAssetTask, DrainsAPendingUploadThroughPromotionPushAndAcceptance) {
    log::testing::RecordCapture capture("info");
    auto driver = start_push_task();
    // The pending file is answered first although it is the one to act on, so the task has to hold
    // it back until the other two reads have come in as absent.
    answer_push_reads(
        driver, {push_absent, push_absent, push_stored(push_record(WorkspaceUploadPhase::Pending))},
        {2, 0, 1});
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + push_folder + "/inflight.upload"));
    const auto& promoted = driver.request<effects::storage::StorageRequest>("/inflight.upload");
    const auto& write = orvella::get<effects::storage::StorageRequest::Write>(promoted.value);
    // The write names a temporary file next to its target, in the same folder.
    EXPECT_EQ(write.temporary_path.value, push_folder + "/inflight.upload.tmp");
    // Promotion changes the phase and nothing else. Document, asset, request id and bytes must
    // survive it, since a later run compares the two files by them.
    EXPECT_EQ(WorkspaceAssetUploadRecord::from_payload(write.value).value(),
              push_record(WorkspaceUploadPhase::Inflight));

    // The pending file may go only after this confirmation. Deleted earlier, a stop between the
    // two steps could leave the upload in neither file.
    driver.answer("/inflight.upload", push_written);
    EXPECT_THAT(driver.outstanding(), ElementsAre("delete " + push_folder + "/pending.upload"));
    driver.answer("/pending.upload", push_deleted);
    // The push waits for the pending file to be gone, so while it runs the in-flight record is the
    // one copy of this upload on disk.
    EXPECT_THAT(driver.outstanding(), ElementsAre(push_url));
    EXPECT_EQ(driver.state().step(), Step::PushingInflight);
    const auto& put = driver.request<effects::http::HttpEffect>(push_url);
    // Parsed as JSON so that the checks do not depend on key order or spacing. The generation sits
    // inside the payload, the document id beside it, and the asset id is in the URL.
    const auto body = nlohmann::json::parse(put.request.body);
    EXPECT_EQ(body.at("documentId"), api::id::to_string(push_document));
    EXPECT_EQ(body.at("payload").at("ringGeneration"), 5);

    // Status 204 with no body is enough for acceptance, so everything in the accepted record below
    // has to come from the in-flight upload.
    driver.answer(push_url,
                  effects::http::HttpResult{effects::http::HttpResult::Ok{{204, {}, {}}}});
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + push_folder + "/accepted.asset"));
    const auto& accepted = orvella::get<effects::storage::StorageRequest::Write>(
        driver.request<effects::storage::StorageRequest>("/accepted.asset").value);
    // Generation, document, asset and bytes carry over; the accepted record has no place for the
    // request id.
    EXPECT_EQ(AssetRecord::from_payload(accepted.value).value(),
              (AssetRecord{G(5), push_document, push_asset,
                           push_record(WorkspaceUploadPhase::Pending).encrypted_bytes}));

    // Same rule as for the promotion: the in-flight file is removed only after the accepted record
    // is written. A run that stops in between finds both and has just the deletion left to do.
    driver.answer("/accepted.asset", push_written);
    EXPECT_THAT(driver.outstanding(), ElementsAre("delete " + push_folder + "/inflight.upload"));
    driver.answer("/inflight.upload", push_deleted);
    // Reads again: a newer upload prepared meanwhile would go out in the same task.
    EXPECT_EQ(driver.outstanding().size(), 3U);
    // In this second round only the accepted file is left, and that is the state which completes
    // the task. With a pending file here the drain would start over.
    answer_push_reads(driver, {push_accepted_of(push_asset), push_absent, push_absent}, {0, 1, 2});
    ASSERT_TRUE(driver.finished());
    const auto& done =
        orvella::get<PushWorkspaceAssetTaskCompletion::Completed>(driver.completion().value);
    EXPECT_EQ(done.payload.accepted.asset_id, push_asset);
    EXPECT_EQ(done.payload.accepted.document_id, push_document);
    EXPECT_THAT(driver.outstanding(), IsEmpty());
    // The list is exact, so it also shows what is not logged at info: the second round of reads
    // adds no further "checking" line, and the removal of the pending file is silent.
    EXPECT_THAT(capture.messages(log::Level::info),
                ElementsAre("checking durable workspace asset upload state",
                            "storing immutable inflight workspace asset upload",
                            "stored immutable inflight workspace asset upload",
                            "pushing immutable inflight workspace asset upload",
                            "storing accepted workspace asset", "stored accepted workspace asset",
                            "removed accepted inflight workspace asset upload",
                            "completed workspace asset upload drain"));
}

// A storage failure of the shell's may pass once the disk takes writes; a record that is not what
// its place must hold stays so, and must end the task for good.
void expect_only_the_shell_may_pass(const PushDriver& driver, const std::string& name) {
    // Each get_if gives null when the value holds another alternative, so the chain ends in null
    // for a completed task and for a failure of another type.
    const auto* failed =
        orvella::get_if<PushWorkspaceAssetTaskCompletion::Failed>(&driver.completion().value);
    const auto* storage =
        failed != nullptr
            ? orvella::get_if<completion::TaskFailure::Storage>(&failed->failure.value)
            : nullptr;
    // Cases such as "completed" or MissingUpload have no storage failure to classify and pass
    // without a check.
    if (storage == nullptr) {
        return;
    }
    // Works for the table below only, where "io" is the one error text that the storage itself
    // answers. The others come from the task's own comparison of a record with its place. So "io"
    // must be Shell, and "workspace asset upload does not match its storage location" must be
    // Record.
    const bool shell = storage->error == "io";
    EXPECT_EQ(storage->kind, shell ? completion::StorageFailureKind::Shell
                                   : completion::StorageFailureKind::Record)
        << name;
}

TEST(PushWorkspaceAssetTask, DecidesFromTheDirectoryWhateverOrderTheReadsAnswerIn) {
    // Stands for a newer upload of the same document: another request and another asset, but the
    // same generation, so it is valid where it lies and has to wait its turn.
    auto other_request = push_record(WorkspaceUploadPhase::Pending);
    other_request.request_id = api::id::RequestId::generate();
    other_request.asset_id = api::id::WorkspaceAssetPublicId::generate();
    // Keeps request id and asset id and flips the lowest bit of the last byte, the smallest change
    // that makes two uploads under one request id differ.
    auto one_byte_off = push_record(WorkspaceUploadPhase::Pending);
    auto bytes = one_byte_off.encrypted_bytes.bytes();
    bytes.back() ^= 1U;
    one_byte_off.encrypted_bytes =
        encryption::encrypted_payload::EncryptedPayload::from_bytes(bytes).value();
    auto elsewhere = push_record(WorkspaceUploadPhase::Pending);
    // The task works on generation 5, so a record of generation 4 is well formed but in the wrong
    // place.
    elsewhere.ring_generation = G(4);

    struct Case {
        const char* name;
        // What the three reads answer; the same contents are replayed in each order.
        PushDirectory directory;
        // The requests after the reads, or the completion when there are none.
        std::vector<std::string> next;
        // Empty when the task must still be running after the reads; otherwise the exact text of
        // its completion.
        std::string completion;
    };
    const auto inflight = push_stored(push_record(WorkspaceUploadPhase::Inflight));
    const auto pending = push_stored(push_record(WorkspaceUploadPhase::Pending));
    // An accepted record settles whichever upload carries its asset id: that file is deleted and
    // nothing is sent. An accepted record with another asset id does not hold up the in-flight
    // upload. If in-flight and pending share a request id, equal contents mean a promotion cut
    // short, so the pending file goes, and unequal contents fail. With different request ids the
    // in-flight one is pushed first. A record in the wrong place fails the task even if another
    // file could be acted on, as with a valid pending file beside an accepted record of another
    // document.
    const Case cases[] = {
        {"empty directory", {}, {}, "MissingUpload { phase: pending }"},
        {"only accepted",
         {push_accepted_of(push_asset), push_absent, push_absent},
         {},
         "completed"},
        {"interrupted promotion",
         {push_absent, inflight, pending},
         {"delete " + push_folder + "/pending.upload"},
         ""},
        {"one request id, two contents",
         {push_absent, inflight, push_stored(one_byte_off)},
         {},
         "Storage { operation: read pending upload, error: workspace asset uploads share a request "
         "id but differ }"},
        {"accepted before the in-flight file went",
         {push_accepted_of(push_asset), inflight, push_absent},
         {"delete " + push_folder + "/inflight.upload"},
         ""},
        {"pending already accepted",
         {push_accepted_of(push_asset), push_absent, pending},
         {"delete " + push_folder + "/pending.upload"},
         ""},
        {"in flight, newer pending waits",
         {push_absent, inflight, push_stored(other_request)},
         {push_url},
         ""},
        {"in flight, an older asset accepted",
         {push_accepted_of(api::id::WorkspaceAssetPublicId::generate()), inflight, push_absent},
         {push_url},
         ""},
        {"pending of another generation",
         {push_absent, push_absent, push_stored(elsewhere)},
         {},
         "Storage { operation: read pending upload, error: workspace asset upload does not match "
         "its storage location }"},
        {"pending where an in-flight one belongs",
         {push_absent, pending, push_absent},
         {},
         "Storage { operation: read inflight upload, error: workspace asset upload does not match "
         "its storage location }"},
        {"accepted of another document",
         {push_accepted_of(push_asset, api::id::WorkspaceAssetDocumentId::generate()), push_absent,
          pending},
         {},
         "Storage { operation: read asset metadata, error: accepted workspace asset does not "
         "match its storage location }"},
        {"unreadable in-flight file",
         {push_absent, StorageResponse{StorageResponse::Error{"io"}}, pending},
         {},
         "Storage { operation: read inflight upload, error: io }"},
    };
    for (const auto& entry : cases) {
        // Twelve cases in six orders make 72 runs, each on a fresh driver because a finished task
        // cannot be replayed. The expectations do not mention the order, so any dependence on it
        // shows up as a failure.
        for (const auto& order : every_read_order()) {
            auto driver = start_push_task();
            answer_push_reads(driver, entry.directory, order);
            // For a finished task this list is empty, so a failure must not leave a request behind
            // either.
            EXPECT_EQ(driver.outstanding(), entry.next) << entry.name;
            if (entry.completion.empty()) {
                EXPECT_FALSE(driver.finished()) << entry.name;
            } else {
                // Asserted rather than expected, because the lines below read a completion that an
                // unfinished task does not have.
                ASSERT_TRUE(driver.finished()) << entry.name;
                EXPECT_EQ(completion_text(driver.completion()), entry.completion) << entry.name;
                expect_only_the_shell_may_pass(driver, entry.name);
            }
        }
    }
}

// The asset directory as the shell keeps it, answering the task's requests; the server only
// counts what it is sent.
struct PushDisk {
    // Keyed by full path, the same text that follows the verb in a request's label.
    std::map<std::string, effects::storage::payload::StoragePayload> files;
    // The body of each PUT in the order sent, so that a resend can be compared with the first
    // send.
    std::vector<std::vector<std::uint8_t>> sent;

    // Answers the first outstanding request; false once the task has nothing out.
    bool answer_one(PushDriver& driver) {
        // Held in a local vector because `text` below refers into it and is still used while the
        // driver's own list changes with the answer.
        const auto pending = driver.outstanding();
        if (pending.empty()) {
            return false;
        }
        const auto& text = pending.front();
        if (text.starts_with("PUT ")) {
            // The body is recorded before the answer, so a send counts even if the run is cut off
            // right after it.
            sent.push_back(driver.request<effects::http::HttpEffect>(text).request.body);
            driver.answer(text,
                          effects::http::HttpResult{effects::http::HttpResult::Ok{{204, {}, {}}}});
            return true;
        }
        // Storage labels read "verb path". For "read a/b" the space is at index 4 and the path
        // starts at 5; only the first space counts, so a path may contain others.
        const auto path = text.substr(text.find(' ') + 1);
        const auto& request = driver.request<effects::storage::StorageRequest>(text);
        if (const auto* write =
                orvella::get_if<effects::storage::StorageRequest::Write>(&request.value)) {
            // The file changes before the answer is given. An interruption falls between two calls
            // of answer_one, so the disk always matches the requests answered so far.
            files[path] = write->value;
            driver.answer(text, StorageResponse{StorageResponse::Written{}});
        } else if (orvella::holds_alternative<effects::storage::StorageRequest::DeleteFile>(
                       request.value)) {
            // Erasing a path that is not in the map does nothing, and the answer is Deleted in
            // either case.
            files.erase(path);
            driver.answer(text, StorageResponse{StorageResponse::Deleted{}});
        } else if (const auto found = files.find(path); found != files.end()) {
            driver.answer(text, StorageResponse{StorageResponse::Found{found->second}});
        } else {
            driver.answer(text, StorageResponse{StorageResponse::NotFound{}});
        }
        return true;
    }
};

TEST(PushWorkspaceAssetTask, AnInterruptedDrainResumesFromTheDirectoryAndSendsOneContent) {
    const auto pending_path = push_folder + "/pending.upload";
    // Cuts the first run off after 0, 1, 2 and so on answers until it gets through by itself. A
    // full drain takes eleven: three reads, the promotion, the pending deletion, the push, the
    // accepted write, the in-flight deletion and three more reads. The loop therefore makes twelve
    // passes, the last with interrupt_after at 11.
    for (std::size_t interrupt_after = 0;; ++interrupt_after) {
        PushDisk disk;
        disk.files[pending_path] = push_record(WorkspaceUploadPhase::Pending).to_payload().value();
        auto interrupted = start_push_task();
        std::size_t answered = 0;
        // The count is tested first, so no request beyond the budget is answered or changes the
        // disk.
        while (answered < interrupt_after && disk.answer_one(interrupted)) {
            ++answered;
        }
        // The pass in which this is true is still checked below: the resumed task then finds only
        // the accepted file and must complete without sending.
        const bool ran_out = interrupted.finished();
        // The process ends here; the next run starts from what is on disk.
        auto resumed = start_push_task();
        // The resumed run has no budget and goes on until nothing is outstanding.
        while (disk.answer_one(resumed)) {
        }
        ASSERT_TRUE(resumed.finished()) << interrupt_after;
        EXPECT_EQ(completion_text(resumed.completion()), "completed") << interrupt_after;
        // One file left means that both upload files are gone, wherever the first run was cut off.
        ASSERT_EQ(disk.files.size(), 1U) << interrupt_after;
        EXPECT_EQ(disk.files.begin()->first, push_folder + "/accepted.asset") << interrupt_after;
        ASSERT_FALSE(disk.sent.empty()) << interrupt_after;
        // Sent again only when the answer to the first send was lost, and then byte for byte.
        EXPECT_LE(disk.sent.size(), 2U) << interrupt_after;
        // Two sends occur at interrupt_after 6: the push was answered, but the accepted record was
        // not yet written, so the next run finds the in-flight file and sends it again. With a
        // single send this compares the body with itself.
        EXPECT_EQ(disk.sent.front(), disk.sent.back()) << interrupt_after;
        if (ran_out) {
            break;
        }
    }
}

TEST(PushWorkspaceAssetTask, TheServersAnswerRetriesOrFailsAndTheInflightRecordStays) {
    const auto put_answer = [](std::uint16_t status, std::string_view body = {}) {
        return effects::http::HttpResult{
            effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
    };
    // No status at all, as when the request never got an answer; it has to be treated like a
    // temporary server failure.
    const effects::http::HttpResult offline{
        effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}};
    struct Case {
        effects::http::HttpResult answer;
        bool retried;
        const char* warning;
    };
    // For most answers the status decides: 429 and 503 are retried, 401, 404 and 413 are not. For
    // 409 the body decides as well. A refusal known by name, assetIdConflict, fails, while a
    // missing or unknown name is retried.
    const Case cases[] = {
        {offline, true, "retrying workspace asset upload after temporary cloud failure"},
        {put_answer(429), true, "retrying workspace asset upload after temporary cloud failure"},
        {put_answer(503), true, "retrying workspace asset upload after temporary cloud failure"},
        {put_answer(404), false,
         "failing workspace asset upload while preserving inflight material"},
        // A 409 naming no refusal: the server holds what this device has not seen yet.
        {put_answer(409), true,
         "retrying workspace asset upload after a conflict the server did not name"},
        {put_answer(409, R"({"error":"somethingNew"})"), true,
         "retrying workspace asset upload after a conflict the server did not name"},
        {put_answer(409, R"({"error":"assetIdConflict"})"), false,
         "failing workspace asset upload while preserving inflight material"},
        {put_answer(401), false,
         "failing workspace asset upload while preserving inflight material"},
        {put_answer(413), false,
         "failing workspace asset upload while preserving inflight material"},
    };
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        auto driver = start_push_task();
        // With only an in-flight record on disk the push goes out right after the reads, with no
        // promotion before it.
        answer_push_reads(
            driver,
            {push_absent, push_stored(push_record(WorkspaceUploadPhase::Inflight)), push_absent},
            {0, 1, 2});
        driver.answer(push_url, entry.answer);
        ASSERT_TRUE(driver.finished());
        EXPECT_THAT(driver.outstanding(), IsEmpty()) << "no record is removed";
        // Exactly one warning per answer, and the retry for an unnamed conflict has its own text,
        // so the two kinds of retry can be told apart in a log.
        EXPECT_THAT(capture.messages(log::Level::warn), ElementsAre(entry.warning));
        using C = PushWorkspaceAssetTaskCompletion;
        if (entry.retried) {
            const auto& retry = orvella::get<C::Retry>(driver.completion().value).retry;
            // The retry names the request id that the in-flight record on disk still carries, so
            // the next attempt repeats this request and does not start a new one.
            EXPECT_EQ(retry.target, (AssetTransferTarget{AssetTransferTarget::Push{
                                        push_document, push_asset, G(5), push_request}}));
        } else {
            const auto& failed = orvella::get<C::Failed>(driver.completion().value).failure;
            EXPECT_TRUE(orvella::holds_alternative<completion::TaskFailure::Cloud>(failed.value));
        }
    }
}

TEST(PushWorkspaceAssetTask, AStorageFailureOfEachStepNamesItsOperation) {
    struct Case {
        const char* name;
        // Answers up to the failing step; the failing answer is `push_disk_full` for `suffix`.
        PushDirectory directory;
        // A variant, because the steps before the failing one are answered partly by storage and
        // partly by the server.
        std::vector<std::pair<std::string, Variant<StorageResponse, effects::http::HttpResult>>>
            before;
        std::string suffix;
        std::string failure;
    };
    const auto pending = push_stored(push_record(WorkspaceUploadPhase::Pending));
    const auto inflight = push_stored(push_record(WorkspaceUploadPhase::Inflight));
    const effects::http::HttpResult ok{effects::http::HttpResult::Ok{{204, {}, {}}}};
    // Walks the failure along the drain: promotion, pending deletion, accepted write, in-flight
    // deletion, and the shortcut for an upload accepted earlier. A suffix can appear twice in one
    // case: in the last-but-one entry "/inflight.upload" is first answered as a read and then
    // fails as a deletion. Note that the accepted write reports itself as "write asset bytes" and
    // the in-flight deletion as "delete asset material".
    const Case cases[] = {
        {"promotion",
         {push_absent, push_absent, pending},
         {},
         "/inflight.upload",
         "Storage { operation: write inflight upload, error: disk full }"},
        {"promoted pending",
         {push_absent, push_absent, pending},
         {{"/inflight.upload", push_written}},
         "/pending.upload",
         "Storage { operation: delete pending upload, error: disk full }"},
        {"acceptance",
         {push_absent, inflight, push_absent},
         {{push_url, ok}},
         "/accepted.asset",
         "Storage { operation: write asset bytes, error: disk full }"},
        {"accepted in-flight file",
         {push_absent, inflight, push_absent},
         {{push_url, ok}, {"/accepted.asset", push_written}},
         "/inflight.upload",
         "Storage { operation: delete asset material, error: disk full }"},
        {"already accepted pending",
         {push_accepted_of(push_asset), push_absent, pending},
         {},
         "/pending.upload",
         "Storage { operation: delete pending upload, error: disk full }"},
    };
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        auto driver = start_push_task();
        answer_push_reads(driver, entry.directory, {0, 1, 2});
        for (const auto& [suffix, response] : entry.before) {
            // visit passes the held type on, so the call picks the driver's answer for storage or
            // for HTTP.
            orvella::visit([&](const auto& answer) { driver.answer(suffix, answer); }, response);
        }
        driver.answer(entry.suffix, push_disk_full);
        ASSERT_TRUE(driver.finished()) << entry.name;
        EXPECT_EQ(completion_text(driver.completion()), entry.failure) << entry.name;
        EXPECT_THAT(capture.messages(log::Level::error),
                    ElementsAre("failing workspace asset upload due to storage error"))
            << entry.name;
    }
}

TEST(PushWorkspaceAssetTask, ASecondAnswerToOneReadIsIgnored) {
    log::testing::RecordCapture capture("info");
    auto driver = start_push_task();
    driver.answer("/accepted.asset", push_absent);
    // feed hands the event straight to the task. answer would not do, as this read is no longer
    // outstanding.
    driver.feed({PushWorkspaceAssetTaskEvent::AcceptedRead{
        {effects::storage::response::StorageReadResponse::NotFound{}}}});
    EXPECT_FALSE(driver.finished());
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("ignoring duplicate storage result in workspace asset upload drain"));
    // The remaining two answers must still lead to the promotion. Had the duplicate been counted
    // as one of the three, the task would have decided before it saw the pending file.
    driver.answer("/inflight.upload", push_absent);
    driver.answer("/pending.upload", push_stored(push_record(WorkspaceUploadPhase::Pending)));
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + push_folder + "/inflight.upload"));
}

TEST(PushWorkspaceAssetTask, AnAnswerTheStepCannotTakeFailsAsAnImpossibleResult) {
    log::testing::RecordCapture capture("info");
    auto driver = start_push_task();
    // The task is still waiting for its reads here, so a push result has no step to belong to.
    driver.feed({PushWorkspaceAssetTaskEvent::Pushed{{}}});
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(completion_text(driver.completion()),
              "ImpossibleResult { result: push workspace asset }");
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("failing due to unexpected result in workspace asset upload drain"));
    // The text of an event gives its name and hides its content, which keeps responses out of the
    // logs.
    EXPECT_EQ(to_string(PushWorkspaceAssetTaskEvent{PushWorkspaceAssetTaskEvent::Pushed{{}}}),
              "Pushed([REDACTED])");

    const auto directory = model::testing::sample_scope().workspace_directory();
    // This state was built but never passed through start, so it has no request out and any result
    // is out of place. It must end the task too, not leave it waiting.
    auto targeting = PushWorkspaceAssetTaskState::update(
        PushWorkspaceAssetTaskState(push_document, G(5)),
        {PushWorkspaceAssetTaskEvent::InflightStored{{}}}, directory,
        effects::environment::RuntimeKind::Production,
        effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
        {api::auth::authentication::ClientAuthentication::Bearer{
            api::token::ClientToken::try_from("ct_session").value()}});
    EXPECT_FALSE(targeting.is_continuing());
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
