// The asset download: the GET, the decryption by the asset worker, the three writes answered in
// any order, and every way it fails or asks to be retried.
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_asset/pull_workspace_asset_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "app/core/api/workspace/asset.hpp"
#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/accepted.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/asset_transfer/tests/impossible_answers.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/asset_transfer/tests/task_driver.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {
namespace {

using effects::storage::response::StorageResponse;
using pull_workspace_asset::PullWorkspaceAssetTaskCompletion;
using pull_workspace_asset::PullWorkspaceAssetTaskEvent;
using pull_workspace_asset::PullWorkspaceAssetTaskState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PullDriver = TaskDriver<PullWorkspaceAssetTaskState, PullWorkspaceAssetTaskEvent,
                              PullWorkspaceAssetTaskCompletion>;
using G = api::ring::RingGeneration;
using PullPhase = PullWorkspaceAssetTaskState::Phase;

// Fixed ids let the tests compare paths, URLs and status lines as plain text. The document id and
// the asset id differ, so a test fails if one is used where the other belongs.
const auto pulled_document =
    *api::id::WorkspaceAssetDocumentId::from_str("00000000-0000-4000-8000-0000000000a2");
const auto pulled_asset =
    *api::id::WorkspaceAssetPublicId::from_str("00000000-0000-4000-8000-0000000000b2");
// The folder on disk is named after the document id, while the download URL below is built from
// the asset id.
const std::string pulled_folder = model::testing::sample_account_directory +
                                  "/workspace/v5/assets/" + api::id::to_string(pulled_document);
const std::string pull_url = "GET v2/workspace/assets/" + api::id::to_string(pulled_asset);
// One session id serves the whole run: start_pull hands it to every update, and the first test
// expects to find it again in the trace of the decryption request.
const auto pull_session = effects::document::SessionId::generate();

// Returns an equal value on each call with the same argument, so a test can compare a result with
// a fresh pull_target() instead of keeping the one it started with. The fetch expects ring
// generation 5, the number that decides which downloads match.
assets::WorkspaceAssetFetch pull_target(bool with_extension = true) {
    std::optional<documents::assets::AssetContentExtension> extension;
    if (with_extension) {
        extension = documents::assets::AssetContentExtension::from("png").value();
    }
    // The order is the asset reference (document, content hash, extension), then the binding of
    // asset to document, then the ring generation.
    return {
        {pulled_document,
         documents::assets::AssetContentHash::from_hex(std::string(64, 'e')).value(), extension},
        {pulled_asset, pulled_document},
        G(5)};
}

const encryption::identity_decryption_payload::IdentityDecryptionPayload& pull_identity() {
    // Static, so the returned reference stays valid for each update call and the same identity can
    // be compared with the one in the decryption request.
    static const encryption::identity_decryption_payload::IdentityDecryptionPayload identity{
        effects::storage::files::testing::encrypted(4),
        encryption::passphrase::PassphrasePayload(std::string("passphrase"))};
    return identity;
}

// Starts the task, so its download is already outstanding on return, and gives the driver an
// update function in which everything but the state and the event is fixed.
PullDriver start_pull(assets::WorkspaceAssetFetch target = pull_target()) {
    const auto directory = model::testing::sample_scope().workspace_directory();
    return PullDriver(
        PullWorkspaceAssetTaskState::start(
            PullWorkspaceAssetTaskState(std::move(target)),
            effects::environment::RuntimeKind::Production,
            effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
            {api::auth::authentication::ClientAuthentication::Bearer{
                api::token::ClientToken::try_from("ct_session").value()}}),
        [directory](PullWorkspaceAssetTaskState state, PullWorkspaceAssetTaskEvent event) {
            // The task id 7 comes back in the trace of the decryption request. No recovery key is
            // passed in any of these tests.
            return PullWorkspaceAssetTaskState::update(std::move(state), 7, std::move(event),
                                                       directory, pull_identity(), std::nullopt,
                                                       pull_session);
        });
}

// Builds a 200 answer for the expected asset with a chosen ring generation: 5 matches pull_target
// and goes on to decryption, 4 gives the ring mismatch.
effects::http::HttpResult pull_downloaded(std::uint32_t generation) {
    const api::workspace::asset::GetWorkspaceAssetResponse body{
        pulled_asset, {G(generation), effects::storage::files::testing::encrypted(9)}};
    // The body is written as JSON bytes, so the answer enters as a raw HTTP result and has to be
    // decoded before the task sees it.
    const auto text =
        api::json::Codec<api::workspace::asset::GetWorkspaceAssetResponse>::write(body).dump();
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

// Builds the worker's success from the request the task really sent, so the download must have
// been answered first. Trace, reference, document and ring generation are echoed; the asset id can
// be replaced to imitate material of another fetch.
effects::asset::AssetResponse pull_decrypted(const PullDriver& driver,
                                             api::id::WorkspaceAssetPublicId asset = pulled_asset) {
    const auto& request = orvella::get<effects::asset::HydrateAssetRequest>(
        driver.request<effects::asset::AssetRequest>("other").value);
    // The bytes 1, 2, 3 stand for the decrypted content and are what the first test expects in
    // content.png.
    return {effects::asset::HydrateAssetResponse{
        request.trace, effects::asset::HydratedAsset{{1, 2, 3},
                                                     request.encrypted_content,
                                                     request.reference,
                                                     {asset, request.binding.document_id},
                                                     request.ring_generation}}};
}

// Downloads and decrypts, leaving the three writes outstanding.
PullDriver pull_storing(assets::WorkspaceAssetFetch target = pull_target()) {
    // The ring generation 5 is the one in pull_target; with another, the task would finish at the
    // download and there would be no worker request to answer.
    auto driver = start_pull(std::move(target));
    driver.answer(pull_url, pull_downloaded(5));
    driver.answer("other", pull_decrypted(driver));
    return driver;
}

const StorageResponse pull_written{StorageResponse::Written{}};
const StorageResponse pull_disk_full{StorageResponse::Error{"disk full"}};

// Walks the successful path up to the three writes and checks what each request carries. The
// writes are left unanswered here; the next test covers their completion.
TEST(PullWorkspaceAssetTask, DownloadsDecryptsThenStoresContentRecordAndReference) {
    log::testing::RecordCapture capture("info");
    auto driver = start_pull();
    EXPECT_THAT(driver.outstanding(), ElementsAre(pull_url));
    EXPECT_EQ(driver.state().task_status(),
              "downloading encrypted asset for " + api::id::to_string(pulled_document));

    // The worker request appears after the download is answered and is the sole outstanding
    // request, so no write is sent before decryption.
    driver.answer(pull_url, pull_downloaded(5));
    EXPECT_THAT(driver.outstanding(), ElementsAre("other"));
    EXPECT_EQ(to_string(driver.state()), "pulling workspace asset (decrypting encrypted asset)");
    const auto& hydrate = orvella::get<effects::asset::HydrateAssetRequest>(
        driver.request<effects::asset::AssetRequest>("other").value);
    // Binding, reference and ring generation come from the fetch, which lets the worker check the
    // bytes against what was asked for.
    EXPECT_EQ(hydrate.binding, pull_target().binding);
    EXPECT_EQ(hydrate.reference, pull_target().reference);
    EXPECT_EQ(hydrate.ring_generation, 5U);
    EXPECT_EQ(hydrate.trace.sync_task_id, 7U);
    EXPECT_EQ(hydrate.trace.session_id, pull_session);
    EXPECT_EQ(hydrate.identity, pull_identity());

    // ElementsAre checks the order as well as the names: content, then the accepted record, then
    // the reference.
    driver.answer("other", pull_decrypted(driver));
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + pulled_folder + "/content.png",
                                                  "write " + pulled_folder + "/accepted.asset",
                                                  "write " + pulled_folder + "/reference.toml"));
    // Finds a write by the end of its label and returns its payload. The same lambda serves all
    // three files, since the suffixes are distinct.
    const auto written_payload = [&](std::string_view suffix) {
        return orvella::get<effects::storage::StorageRequest::Write>(
                   driver.request<effects::storage::StorageRequest>(suffix).value)
            .value;
    };
    EXPECT_EQ(written_payload("/content.png").bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // The file is parsed back instead of compared as text, so the test depends on the stored
    // values and not on the layout of the TOML.
    const auto reference = effects::storage::files::WorkspaceAssetReferenceFile::from_payload(
                               written_payload("/reference.toml"))
                               .value();
    EXPECT_EQ(reference.ring_generation, G(5));
    EXPECT_EQ(reference.document_id, pulled_document);
    EXPECT_EQ(reference.content_hash, pull_target().reference.content_hash);
    const auto accepted =
        effects::storage::files::asset_binding::AcceptedWorkspaceAssetRecord::from_payload(
            written_payload("/accepted.asset"))
            .value();
    // The accepted record holds the server's asset id, whereas the reference is checked for the
    // document id and the content hash.
    EXPECT_EQ(accepted.asset_id, pulled_asset);
    EXPECT_EQ(accepted.ring_generation, G(5));
}

TEST(PullWorkspaceAssetTask, CompletesOnceAfterTheThirdWriteWhateverTheOrder) {
    // next_permutation returns false after the highest order, so the loop must begin at the lowest
    // one. Sorted first, three files give all 3! = 6 orders.
    std::array<std::string, 3> files{"/accepted.asset", "/content.png", "/reference.toml"};
    std::sort(files.begin(), files.end());
    do {
        log::testing::RecordCapture capture("info");
        // Each order needs its own driver, because a finished task cannot be answered again from
        // the beginning.
        auto driver = pull_storing();
        driver.answer(files[0], pull_written);
        driver.answer(files[1], pull_written);
        // Two successful writes are not enough, whichever two they are; the task must still be
        // waiting for the third.
        EXPECT_FALSE(driver.finished());
        driver.answer(files[2], pull_written);
        ASSERT_TRUE(driver.finished());
        // The completed material is described by the fetch: same document, asset, ring generation
        // 5 and extension. It counts as accepted, since the asset came from the server and has no
        // upload ahead of it.
        const auto& material =
            orvella::get<PullWorkspaceAssetTaskCompletion::Completed>(driver.completion().value)
                .payload.material;
        EXPECT_EQ(material.document_id, pulled_document);
        EXPECT_EQ(material.asset_id, pulled_asset);
        EXPECT_EQ(material.ring_generation, G(5));
        EXPECT_EQ(material.content_extension, pull_target().reference.content_extension);
        EXPECT_TRUE(orvella::holds_alternative<assets::WorkspaceAssetMaterial::Accepted>(
            material.upload_state));
        EXPECT_THAT(capture.messages(log::Level::info),
                    ::testing::Contains("asset pull material stored"));
    } while (std::next_permutation(files.begin(), files.end()));
}

// Three failing files in six orders make 18 runs. The error must name the operation of the file
// that failed, even when one or two other writes succeeded before it.
TEST(PullWorkspaceAssetTask, AFailedWriteEndsTheTaskWithItsOperationInAnyOrder) {
    struct Case {
        const char* failing;
        const char* operation;
    };
    const Case cases[] = {{"/accepted.asset", "write asset bytes"},
                          {"/reference.toml", "write asset metadata"},
                          {"/content.png", "write asset content"}};
    for (const auto& entry : cases) {
        // The names are already in ascending order, so next_permutation visits all six orders
        // without a sort.
        std::array<std::string, 3> files{"/accepted.asset", "/content.png", "/reference.toml"};
        do {
            log::testing::RecordCapture capture("info");
            auto driver = pull_storing();
            for (const auto& file : files) {
                driver.answer(file, file == entry.failing ? pull_disk_full : pull_written);
                // The failed write ends the task at once, so later files in this order are not
                // answered. With the failing file first, one answer is enough; with it last, all
                // three are given.
                if (file == entry.failing) {
                    break;
                }
            }
            ASSERT_TRUE(driver.finished()) << entry.failing;
            EXPECT_EQ(
                completion_text(driver.completion()),
                std::string("Storage { operation: ") + entry.operation + ", error: disk full }");
            // Exactly one error record is expected, so one failed write is not reported twice.
            EXPECT_THAT(capture.messages(log::Level::error),
                        ElementsAre("asset pull storage error"));
        } while (std::next_permutation(files.begin(), files.end()));
    }
}

// With no extension the file name is just "content", with no trailing dot.
TEST(PullWorkspaceAssetTask, AnAssetWithoutExtensionIsStoredAsContent) {
    auto driver = pull_storing(pull_target(false));
    EXPECT_THAT(driver.outstanding(), ::testing::Contains("write " + pulled_folder + "/content"));
}

// A passing fault is retried. An asset the server lacks (lost, or never received) is set aside
// for the session: the workspace goes on without the picture instead of ending over it.
TEST(PullWorkspaceAssetTask, TheServersAnswerRetriesSetsAsideFailsOrIsRefusedForItsRing) {
    // Builds an answer with a status code and an empty body, enough for the cases decided by the
    // status alone.
    const auto status = [](std::uint16_t code) {
        return effects::http::HttpResult{effects::http::HttpResult::Ok{{code, {}, {}}}};
    };
    // The completion text "retry" also selects the extra checks on the retry below. Only the 404
    // and 410 cases set missing_on_server; both still complete as a retry, and the flag is what
    // tells them from a passing fault.
    struct Case {
        effects::http::HttpResult answer;
        std::string completion;
        const char* message;
        bool missing_on_server = false;
    };
    // Io and 429 are passing faults, 410 and 404 mean the asset is absent, and 403 fails the task.
    // The last case is a successful download whose ring generation is 4 where the fetch expects 5,
    // refused before anything is decrypted.
    const Case cases[] = {
        {effects::http::HttpResult{
             effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}},
         "retry", "asset pull temporarily unavailable; will retry"},
        {status(429), "retry", "asset pull temporarily unavailable; will retry"},
        {status(410), "retry", "asset pull failed: not on the server", true},
        {status(404), "retry", "asset pull failed: not on the server", true},
        {status(403), "Cloud { error: Forbidden }", "asset pull failed"},
        {pull_downloaded(4),
         "CloudOperation { operation: pull workspace asset, error: ServerError(\"asset ring "
         "version mismatch: expected v5, got v4\") }",
         "fetched asset ring version mismatched"},
    };
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        auto driver = start_pull();
        driver.answer(pull_url, entry.answer);
        ASSERT_TRUE(driver.finished()) << entry.message;
        EXPECT_THAT(driver.outstanding(), IsEmpty()) << "nothing is decrypted or written";
        EXPECT_EQ(completion_text(driver.completion()), entry.completion);
        // Only the last record is compared, so the task may log other steps before the one that
        // tells how it ended.
        auto records = capture.records();
        EXPECT_EQ(records.back().message, entry.message);
        if (entry.completion == "retry") {
            const auto& retry =
                orvella::get<PullWorkspaceAssetTaskCompletion::Retry>(driver.completion().value)
                    .retry;
            // The retry must carry the complete original fetch, because the new attempt is rebuilt
            // from it, and a target naming the same document, asset and ring.
            EXPECT_EQ(retry.fetch, pull_target());
            EXPECT_EQ(retry.target, (AssetTransferTarget{AssetTransferTarget::Pull{
                                        pulled_document, pulled_asset, G(5)}}));
            EXPECT_EQ(retry.missing_on_server, entry.missing_on_server) << entry.message;
        }
    }
}

// Bytes the worker cannot decrypt, or whose content is not the referenced one, were changed or
// cut on their way: the download is asked for again, carrying the failure it ends with when they
// never match. Any other failure of the worker, or material of another asset, fails the task.
TEST(PullWorkspaceAssetTask, BytesThatDoNotMatchAreRetriedAndAnyOtherFailureFailsTheTask) {
    using Error = effects::asset::AssetRuntimeError;
    struct Case {
        Error error;
        bool retried;
    };
    // Decrypt and Verify speak about the bytes, so a new download can help. Runtime speaks about
    // the worker itself, so it fails at once.
    const Case cases[] = {
        {{Error::Decrypt{"payload chunk 0 failed to authenticate"}}, true},
        {{Error::Verify{"content hash did not match expected reference"}}, true},
        {{Error::Runtime{"asset worker stopped"}}, false},
    };
    for (const auto& [error, retried] : cases) {
        log::testing::RecordCapture capture("info");
        auto driver = start_pull();
        driver.answer(pull_url, pull_downloaded(5));
        // The trace is copied before the request is answered, and the error response must carry it
        // just as a success would.
        const auto trace = orvella::get<effects::asset::HydrateAssetRequest>(
                               driver.request<effects::asset::AssetRequest>("other").value)
                               .trace;
        driver.answer("other", effects::asset::AssetResponse{
                                   effects::asset::HydrateAssetResponse{trace, Unexpected{error}}});
        ASSERT_TRUE(driver.finished()) << error;
        EXPECT_THAT(driver.outstanding(), IsEmpty()) << "nothing is written";
        // The worker's failure is logged as an error in all three cases, whether or not the
        // download is tried again.
        EXPECT_THAT(capture.messages(log::Level::error), ElementsAre("asset decrypt failed"));
        // The same failure serves two ends: reported immediately when not retried, or carried in
        // once_exhausted to be reported when the attempts are used up.
        const completion::TaskFailure failure{completion::TaskFailure::AssetRuntime{
            SyncTaskResultKind::HydrateWorkspaceAsset, error}};
        if (!retried) {
            EXPECT_THAT(completion_text(driver.completion()),
                        ::testing::StartsWith("AssetRuntime { operation: hydrate workspace asset"));
            continue;
        }
        const auto* retry =
            orvella::get_if<PullWorkspaceAssetTaskCompletion::Retry>(&driver.completion().value);
        ASSERT_NE(retry, nullptr) << error;
        EXPECT_EQ(retry->retry.fetch, pull_target());
        EXPECT_EQ(
            retry->retry.target,
            (AssetTransferTarget{AssetTransferTarget::Pull{pulled_document, pulled_asset, G(5)}}));
        // No server error occurred here, but the retry needs a CloudError; it must be one that
        // is_transient accepts, as for any passing fault.
        EXPECT_TRUE(server_answer::is_transient(retry->retry.error)) << error;
        EXPECT_EQ(retry->retry.once_exhausted, failure);
        // The retry is announced after the error record, so it is the last message.
        EXPECT_EQ(capture.records().back().message,
                  "downloaded asset did not match its upload; will retry");
    }
    // A second scenario: decryption succeeds, but the material names another asset. It is checked
    // apart from the cases above because the answer is a success and not a worker error.
    log::testing::RecordCapture capture("info");
    auto driver = start_pull();
    driver.answer(pull_url, pull_downloaded(5));
    // Only the asset id is new; everything else echoes the request, so the refusal can rest on
    // nothing but that id.
    driver.answer("other", pull_decrypted(driver, api::id::WorkspaceAssetPublicId::generate()));
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(completion_text(driver.completion()),
              "ImpossibleResult { result: hydrate workspace asset }");
    EXPECT_THAT(driver.outstanding(), IsEmpty());
    EXPECT_THAT(capture.messages(log::Level::error),
                ElementsAre("asset runtime returned material for a different fetch"));
}

TEST(PullWorkspaceAssetTask, AnAnswerThePhaseCannotTakeIsAnImpossibleResult) {
    // Each case gives a function that brings a driver to a phase, an event that phase cannot take,
    // the expected reason and the expected completion. The first sends a write answer while the
    // download is outstanding; the second sends a download answer during the writes, and although
    // it holds a Gone error it must not become a retry.
    const ImpossibleAnswer<PullDriver, PullWorkspaceAssetTaskEvent> cases[] = {
        {[] { return start_pull(); },
         {PullWorkspaceAssetTaskEvent::AcceptedAssetStored{{}}},
         "unexpected pull workspace asset task event",
         "ImpossibleResult { result: storage bytes write }"},
        {[] { return pull_storing(); },
         {PullWorkspaceAssetTaskEvent::EncryptedAssetDownloaded{Unexpected{
             effects::http::types::CloudError{effects::http::types::CloudError::Gone{}}}}},
         "unexpected asset material storage event",
         "ImpossibleResult { result: pull workspace asset }"},
    };
    // The last argument is the log message that both cases share.
    expect_impossible_results<PullDriver, PullWorkspaceAssetTaskEvent>(
        cases, "sync task failed on impossible asset pull result");
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
