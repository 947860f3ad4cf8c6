// The asset re-key: reading the source content, the worker's encryption to the target ring, the
// two writes in either order before the reference, and every failure.
#include "app/core/workspace_sync/conductor/scheduler/tasks/rekey_workspace_asset/rekey_workspace_asset_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/storage/files/asset_upload.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/asset_transfer/tests/impossible_answers.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/asset_transfer/tests/task_driver.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {
namespace {

using effects::storage::response::StorageResponse;
using rekey_workspace_asset::RekeyWorkspaceAssetTaskCompletion;
using rekey_workspace_asset::RekeyWorkspaceAssetTaskEvent;
using rekey_workspace_asset::RekeyWorkspaceAssetTaskState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using RekeyDriver = TaskDriver<RekeyWorkspaceAssetTaskState, RekeyWorkspaceAssetTaskEvent,
                               RekeyWorkspaceAssetTaskCompletion>;
using G = api::ring::RingGeneration;

// The document asset id stays the same across the move: both folders below are named after it,
// while the server asset id is replaced.
const auto rekeyed_document =
    *api::id::WorkspaceAssetDocumentId::from_str("00000000-0000-4000-8000-0000000000a3");
// The server asset id used in the source generation. The first test checks that the re-key request
// carries a different one.
const auto source_asset =
    *api::id::WorkspaceAssetPublicId::from_str("00000000-0000-4000-8000-0000000000b3");
// Ends with a slash so that the generation folders can be appended directly.
const std::string rekey_assets = model::testing::sample_account_directory + "/workspace/";
// The v5 here and the v6 below follow G(5) and G(6) in rekey_target; change the generations there
// and these paths no longer match.
const std::string source_folder =
    rekey_assets + "v5/assets/" + api::id::to_string(rekeyed_document);
const std::string target_folder =
    rekey_assets + "v6/assets/" + api::id::to_string(rekeyed_document);
// Generated once and shared by the drivers, so a request's trace can be compared with the same
// value that update was given.
const auto rekey_session = effects::document::SessionId::generate();

// The extension names the content file, which is why the tests answer "/content.png". It is
// optional because material may come without one, a mismatch that one failure case provokes.
std::optional<documents::assets::AssetContentExtension> rekey_png() {
    return documents::assets::AssetContentExtension::from("png").value();
}

// Describes a move from generation 5 to 6. The hash is 64 hex digits, so a 32-byte digest, and is
// arbitrary: it is not computed from the bytes 7, 7, 7 of the sample source, which works because
// rekey_answer echoes the expected hash instead of calculating one.
rekey_workspace_asset::RekeyTarget rekey_target() {
    return {
        {rekeyed_document,
         documents::assets::AssetContentHash::from_hex(std::string(64, 'c')).value(), rekey_png()},
        {source_asset, rekeyed_document},
        G(5),
        G(6)};
}

// The ring handed to update on each step. Its generation has to equal the target's 6, and its
// recipients are what the request is expected to name.
const rekey_workspace_asset::RekeyRing& rekey_ring() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const rekey_workspace_asset::RekeyRing ring{conductor::testing::ring_of(6).recipients,
                                                       G(6)};
    return ring;
}

// Starts a task and wraps it in a driver that feeds each answer through update. On return the
// source read is outstanding.
RekeyDriver start_rekey() {
    const auto directory = model::testing::sample_scope().workspace_directory();
    // The lambda holds its own copy of the directory because the driver calls it after this
    // function has returned. The task id 9 is passed on each update and is expected again in the
    // request's trace.
    return RekeyDriver(
        RekeyWorkspaceAssetTaskState::start(RekeyWorkspaceAssetTaskState(rekey_target()),
                                            directory),
        [directory](RekeyWorkspaceAssetTaskState state, RekeyWorkspaceAssetTaskEvent event) {
            return RekeyWorkspaceAssetTaskState::update(std::move(state), 9, std::move(event),
                                                        directory, rekey_ring(), rekey_session);
        });
}

// Shared answers for the storage effects. The three bytes must reappear unchanged as the content
// of the worker request, and the text "disk full" must reappear in the failure that the task
// reports.
const StorageResponse rekey_source{StorageResponse::Found{{{7, 7, 7}}}};
const StorageResponse rekey_written{StorageResponse::Written{}};
const StorageResponse rekey_disk_full{StorageResponse::Error{"disk full"}};

// The worker's answer to the outstanding re-key request, changed by `alter`.
effects::asset::AssetResponse rekey_answer(
    const RekeyDriver& driver,
    const std::function<void(effects::asset::PreparedAssetMaterial&)>& alter = {}) {
    // Needs the re-key request to be outstanding, so the source read must have been answered with
    // content first. "other" is the key under which the driver lists this worker request, where
    // storage effects are found by their path.
    const auto& request = orvella::get<effects::asset::RekeyAssetRequest>(
        driver.request<effects::asset::AssetRequest>("other").value);
    // Apart from the encrypted part, the fields are copied from the request, so the unaltered
    // answer matches what was asked. A case that wants a mismatch changes one field and leaves the
    // rest valid.
    effects::asset::PreparedAssetMaterial material{effects::storage::files::testing::encrypted(5),
                                                   request.content,
                                                   request.expected_hash,
                                                   request.content_extension,
                                                   request.ring_generation,
                                                   request.identifiers};
    // The default argument is an empty function, which tests false, so the material then goes out
    // unaltered.
    if (alter) {
        alter(material);
    }
    return {effects::asset::RekeyAssetResponse{request.trace, std::move(material)}};
}

// Brings a task to the point where the pending upload and the content are both being written and
// neither has been answered.
RekeyDriver rekey_storing() {
    auto driver = start_rekey();
    driver.answer("/content.png", rekey_source);
    // The argument is evaluated before answer runs, so rekey_answer still finds the request it has
    // to echo.
    driver.answer("other", rekey_answer(driver));
    return driver;
}

// Follows one successful run from the source read to the completion, checking the outstanding
// effects after each answer and thereby the order in which files are written.
TEST(RekeyWorkspaceAssetTask, EncryptsTheSourceContentToTheTargetRingAndStoresItForUpload) {
    // Created before the task starts, so the exact list of info messages checked at the end covers
    // the whole run.
    log::testing::RecordCapture capture("info");
    auto driver = start_rekey();
    // ElementsAre demands an exact match: the read is the only effect, and nothing is written
    // before the content has arrived.
    EXPECT_THAT(driver.outstanding(), ElementsAre("read " + source_folder + "/content.png"));
    EXPECT_EQ(driver.state().task_status(),
              "reading source content for " + api::id::to_string(rekeyed_document));

    driver.answer("/content.png", rekey_source);
    EXPECT_EQ(to_string(driver.state()), "rekeying workspace asset (encrypting to target ring)");
    const auto& request = orvella::get<effects::asset::RekeyAssetRequest>(
        driver.request<effects::asset::AssetRequest>("other").value);
    EXPECT_EQ(request.content, (std::vector<std::uint8_t>{7, 7, 7}));
    EXPECT_EQ(request.recipients, rekey_ring().recipients);
    EXPECT_EQ(request.ring_generation, 6U);
    EXPECT_EQ(request.expected_hash, rekey_target().reference.content_hash.digest());
    EXPECT_EQ(request.identifiers.document_id, rekeyed_document);
    // A fresh id keeps the new upload apart from the asset that the source generation already
    // refers to.
    EXPECT_NE(request.identifiers.asset_id, source_asset);
    EXPECT_EQ(request.trace.sync_task_id, 9U);
    EXPECT_EQ(request.trace.session_id, rekey_session);
    // Copied out of the request, because answering it moves the task on and the reference should
    // not be used after that.
    const auto new_asset = request.identifiers.asset_id;

    driver.answer("other", rekey_answer(driver));
    // Both writes are outstanding together and the reference is not among them.
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + target_folder + "/pending.upload",
                                                  "write " + target_folder + "/content.png"));
    // The record is parsed back from the bytes to be written, so the test checks what a later
    // reader of the file would get. It is a value of its own and can still be compared after the
    // write has been answered.
    const auto upload =
        effects::storage::files::asset_upload::WorkspaceAssetUploadRecord::from_payload(
            orvella::get<effects::storage::StorageRequest::Write>(
                driver.request<effects::storage::StorageRequest>("/pending.upload").value)
                .value)
            .value();
    EXPECT_EQ(upload.phase, effects::document::WorkspaceUploadPhase::Pending);
    EXPECT_EQ(upload.ring_generation, G(6));
    EXPECT_EQ(upload.asset_id, new_asset);

    // The content is answered first here and the pending upload first in the next test, so both
    // orders are covered. After one answer the reference must still be held back.
    driver.answer("/content.png", rekey_written);
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + target_folder + "/pending.upload"));
    driver.answer("/pending.upload", rekey_written);
    // The reference is requested only once both other files are stored, so a run that stops
    // earlier leaves no reference to incomplete material.
    EXPECT_THAT(driver.outstanding(), ElementsAre("write " + target_folder + "/reference.toml"));
    driver.answer("/reference.toml", rekey_written);
    ASSERT_TRUE(driver.finished());
    const auto& material =
        orvella::get<RekeyWorkspaceAssetTaskCompletion::Completed>(driver.completion().value)
            .payload.material;
    EXPECT_EQ(material.asset_id, new_asset);
    EXPECT_EQ(material.ring_generation, G(6));
    EXPECT_EQ(material.content_extension, rekey_png());
    // The completion must report the material as uploading under the request id saved in the
    // pending upload record. Naming the full variant type makes an Accepted state compare unequal
    // as well.
    EXPECT_EQ(material.upload_state,
              (Variant<assets::WorkspaceAssetMaterial::Accepted,
                       assets::WorkspaceAssetMaterial::Uploading>(
                  assets::WorkspaceAssetMaterial::Uploading{upload.request_id})));
    EXPECT_THAT(capture.messages(log::Level::info),
                ElementsAre("rekeying workspace asset", "storing rekeyed workspace asset reference",
                            "stored rekeyed workspace asset material"));
}

// Two runs over the same target each contribute an asset id and a request id, giving 2 x 2 = 4
// distinct strings. If one id were reused between runs, the set would hold 3.
TEST(RekeyWorkspaceAssetTask, EachRunMakesANewUploadIdentity) {
    std::set<std::string> identities;
    for (int run = 0; run < 2; ++run) {
        auto driver = rekey_storing();
        driver.answer("/pending.upload", rekey_written);
        driver.answer("/content.png", rekey_written);
        driver.answer("/reference.toml", rekey_written);
        const auto& material =
            orvella::get<RekeyWorkspaceAssetTaskCompletion::Completed>(driver.completion().value)
                .payload.material;
        identities.insert(api::id::to_string(material.asset_id));
        identities.insert(api::id::to_string(
            orvella::get<assets::WorkspaceAssetMaterial::Uploading>(material.upload_state)
                .request_id));
    }
    EXPECT_EQ(identities.size(), 4U);
}

// Each row drives a new task into one failure and names the completion text and the single error
// message expected from it. Rows that leave out the storage kind do not have it checked.
TEST(RekeyWorkspaceAssetTask, EachFailureEndsTheTaskWithItsOperation) {
    struct Case {
        const char* name;
        std::function<void(RekeyDriver&)> steps;
        std::string failure;
        const char* log;
        // Where a storage failure arose: only the shell's may pass, a missing source stays missing.
        std::optional<completion::StorageFailureKind> where = std::nullopt;
    };
    // Builds the steps for a case that fails in one of the two writes, with the order of the
    // answers chosen by the caller.
    const auto answer_writes = [](const char* first, const StorageResponse& first_answer,
                                  const char* second, const StorageResponse& second_answer) {
        // Captured by copy because the steps run after this call has returned. The responses are
        // copied whole; for the two names only the pointers are, which is enough since the callers
        // pass string literals.
        return [=](RekeyDriver& driver) {
            driver.answer("/content.png", rekey_source);
            driver.answer("other", rekey_answer(driver));
            driver.answer(first, first_answer);
            // The second answer is given only while the task is still running, so the helper fits
            // a task that ends on the first failure as well as one that waits for both writes.
            if (!driver.finished()) {
                driver.answer(second, second_answer);
            }
        };
    };
    const Case cases[] = {
        {"no source content",
         [](RekeyDriver& d) {
             // A missing file is a regular answer, not a shell failure. The error text is
             // therefore the task's own, naming the document asset, and the kind is Record; the
             // next case has Shell and passes on the shell's text "io".
             d.answer("/content.png", StorageResponse{StorageResponse::NotFound{}});
         },
         "Storage { operation: read asset content, error: asset content not found for " +
             api::id::to_string(rekeyed_document) + " }",
         "asset rekey storage error", completion::StorageFailureKind::Record},
        {"unreadable source",
         [](RekeyDriver& d) {
             d.answer("/content.png", StorageResponse{StorageResponse::Error{"io"}});
         },
         "Storage { operation: read asset content, error: io }", "asset rekey storage error",
         completion::StorageFailureKind::Shell},
        {"worker refused",
         [](RekeyDriver& d) {
             d.answer("/content.png", rekey_source);
             // The trace is taken from the outstanding request, so the answer belongs to this
             // re-key and only its result is an error.
             const auto trace = orvella::get<effects::asset::RekeyAssetRequest>(
                                    d.request<effects::asset::AssetRequest>("other").value)
                                    .trace;
             d.answer("other",
                      effects::asset::AssetResponse{effects::asset::RekeyAssetResponse{
                          trace, Unexpected{effects::asset::AssetRuntimeError{
                                     effects::asset::AssetRuntimeError::Verify{"digest"}}}}});
         },
         "AssetRuntime { operation: rekey workspace asset, error: Verify(\"digest\") }",
         "asset rekey failed"},
        {"material without the reference's extension",
         [](RekeyDriver& d) {
             d.answer("/content.png", rekey_source);
             // The reference says png and the material says nothing. The answer itself succeeded,
             // yet it does not describe the requested asset, so it ends as an impossible result
             // and not as a worker error.
             d.answer("other", rekey_answer(d, [](auto& m) { m.content_extension.reset(); }));
         },
         "ImpossibleResult { result: rekey workspace asset }",
         "asset runtime returned material for a different rekey"},
        {"material of another generation",
         [](RekeyDriver& d) {
             d.answer("/content.png", rekey_source);
             // 5 is the source generation, while the request asked for 6.
             d.answer("other", rekey_answer(d, [](auto& m) { m.ring_generation = 5; }));
         },
         "ImpossibleResult { result: rekey workspace asset }",
         "asset runtime returned material for a different rekey"},
        {"pending upload fails after the content",
         answer_writes("/content.png", rekey_written, "/pending.upload", rekey_disk_full),
         "Storage { operation: write asset bytes, error: disk full }", "asset rekey storage error"},
        {"pending upload fails first",
         answer_writes("/pending.upload", rekey_disk_full, "/content.png", rekey_written),
         "Storage { operation: write asset bytes, error: disk full }", "asset rekey storage error"},
        {"content fails",
         answer_writes("/pending.upload", rekey_written, "/content.png", rekey_disk_full),
         "Storage { operation: write asset content, error: disk full }",
         "asset rekey storage error", completion::StorageFailureKind::Shell},
        {"reference fails",
         [](RekeyDriver& d) {
             d.answer("/content.png", rekey_source);
             d.answer("other", rekey_answer(d));
             // Both writes must succeed before the reference write exists to be answered.
             d.answer("/pending.upload", rekey_written);
             d.answer("/content.png", rekey_written);
             d.answer("/reference.toml", rekey_disk_full);
         },
         "Storage { operation: write asset metadata, error: disk full }",
         "asset rekey storage error"},
    };
    for (const auto& entry : cases) {
        // A new capture per case keeps the messages of earlier rows out of the exact match on one
        // error.
        log::testing::RecordCapture capture("info");
        auto driver = start_rekey();
        entry.steps(driver);
        // Fatal, since the completion read next exists only for a finished task. It ends the test,
        // so later rows do not run.
        ASSERT_TRUE(driver.finished()) << entry.name;
        EXPECT_EQ(completion_text(driver.completion()), entry.failure) << entry.name;
        EXPECT_THAT(capture.messages(log::Level::error), ElementsAre(entry.log)) << entry.name;
        if (entry.where) {
            const auto* failed = orvella::get_if<RekeyWorkspaceAssetTaskCompletion::Failed>(
                &driver.completion().value);
            // get_if yields null when the completion holds another alternative, so both pointers
            // are checked before they are followed.
            ASSERT_NE(failed, nullptr) << entry.name;
            const auto* storage =
                orvella::get_if<completion::TaskFailure::Storage>(&failed->failure.value);
            ASSERT_NE(storage, nullptr) << entry.name;
            EXPECT_EQ(storage->kind, *entry.where) << entry.name;
        }
        // The source read has been answered by now, so a v5 path still listed would mean a further
        // effect on the source folder.
        EXPECT_THAT(driver.outstanding(),
                    ::testing::Not(::testing::Contains(::testing::HasSubstr("v5/assets/"))))
            << "the source generation is only read";
    }
}

// The same event is sent in two phases that do not expect it: while the source is being read, and
// while the two material writes are outstanding. Each phase gives its own reason, but the result
// is named after the event, so both completions say "storage metadata write".
TEST(RekeyWorkspaceAssetTask, AnAnswerThePhaseCannotTakeIsAnImpossibleResult) {
    const ImpossibleAnswer<RekeyDriver, RekeyWorkspaceAssetTaskEvent> cases[] = {
        {[] { return start_rekey(); },
         {RekeyWorkspaceAssetTaskEvent::ReferenceStored{}},
         "unexpected rekey workspace asset task event",
         "ImpossibleResult { result: storage metadata write }"},
        {[] { return rekey_storing(); },
         {RekeyWorkspaceAssetTaskEvent::ReferenceStored{}},
         "unexpected pending material storage event",
         "ImpossibleResult { result: storage metadata write }"},
    };
    expect_impossible_results<RekeyDriver, RekeyWorkspaceAssetTaskEvent>(
        cases, "sync task failed on impossible asset rekey result");
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
