// The pull task: a snapshot or incremental download to the remote cursor, a retry after a lost
// connection that starts again from the first page, and the task failure of every other failure.
#include "app/core/workspace_sync/conductor/scheduler/tasks/pull_workspace_versions/pull_workspace_versions_task.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/core/api/json/codec.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/tests/outcome_driver.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "app/core/workspace_sync/server_answer/server_answer.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions {
namespace {

using ::testing::ElementsAre;
using PullProbe = runtime::testing::Probe<PullWorkspaceVersionsTaskEvent>;
using PullCompletion = PullWorkspaceVersionsTaskState::Completion;
using G = api::ring::RingGeneration;
using effects::storage::response::StorageResponse;

// Storage requests appear in the driver's list as "write " plus the full path, so the expected
// writes are built from this prefix plus "/v7/...".
const std::string pull_workspace = model::testing::sample_account_directory + "/workspace";
// The bare form is what a snapshot's first page asks for. Incremental pulls append
// "&afterCursor=N", with N the local cursor on the first page and the last cursor received on
// later ones.
const std::string versions_path = "GET v2/workspace/versions?ringGeneration=7";

// The ring here has generation 7, the same number that the targets, the version pages and the
// expected paths use. Changing it in one place means changing it in all of them.
PullWorkspaceVersionsInputs pull_inputs() {
    return {effects::document::SessionId::generate(),
            {conductor::testing::ring_of(7),
             {effects::storage::files::testing::encrypted(4),
              encryption::passphrase::PassphrasePayload(std::string("passphrase"))},
             model::testing::sample_scope().workspace_directory(),
             {effects::environment::RuntimeKind::Production,
              effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
              {api::auth::authentication::ClientAuthentication::Bearer{
                  api::token::ClientToken::try_from("ct_session").value()}}},
             std::nullopt}};
}

// The body is written with the same codec type the API declares for this response, so the pull
// parses real JSON instead of a hand-typed string. An empty cursor list gives a 200 with no
// versions, which the "no versions" case relies on.
effects::http::HttpResult versions_page(std::vector<std::uint32_t> cursors) {
    api::workspace::versions::GetWorkspaceVersionsResponse body;
    for (const auto cursor : cursors) {
        body.versions.push_back({api::workspace::versions::Cursor(cursor),
                                 {api::workspace::versions::WorkspaceVersionKind::Change,
                                  {G(7), effects::storage::files::testing::encrypted(6)},
                                  {}}});
    }
    const auto text =
        api::json::Codec<api::workspace::versions::GetWorkspaceVersionsResponse>::write(body)
            .dump();
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

// Carries an empty body, so the outcome rests on the status alone; the 404 case expects
// CloudError::NotFound from it.
effects::http::HttpResult status_only(std::uint16_t status) {
    return {effects::http::HttpResult::Ok{{status, {}, {}}}};
}

// A transport error with no HTTP status at all. The retry test expects it to come back as
// CloudError::NetworkError.
const effects::http::HttpResult connection_lost{
    effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}};
const StorageResponse stored{StorageResponse::Written{}};
// The text "disk full" is compared literally in the expected TaskFailure::Storage values below, so
// the two have to stay equal.
const StorageResponse storage_full{StorageResponse::Error{"disk full"}};

// The document worker's answer to an apply. The version's heads are "pushed" and the pending
// upload's are "local", so a test can tell if the two were swapped. With a pending upload present,
// the pull has a third file to write after the ring and the accepted workspace.
effects::document::RemoteUpdate applied_update(bool with_pending) {
    std::optional<effects::document::PendingUpload> pending;
    if (with_pending) {
        pending = effects::document::PendingUpload{effects::storage::files::testing::encrypted(5),
                                                   {{"local"}}};
    }
    return {documents::workspace::WorkspaceDocument::for_new_user("Ada", "Lovelace",
                                                                  {"a", "p", "g", "n"}),
            effects::storage::files::testing::encrypted(7),
            {{"pushed"}},
            std::move(pending)};
}

// `local` is the cursor the first request asks after, and `remote` the one the pull has to reach
// before it applies: incremental(4, 9) starts with "&afterCursor=4" and goes on until a page ends
// at 9.
VersionPullTarget incremental(std::uint32_t local, std::uint32_t remote) {
    return {VersionPullTarget::Incremental{local, remote, G(7)}};
}

// Runs one task from its start; `applied` answers the apply request with the worker's result.
class PullTaskDriver
    : public testing::OutcomeDriver<PullWorkspaceVersionsTaskState, PullWorkspaceVersionsTaskEvent,
                                    PullCompletion> {
  public:
    // The task is started inside the constructor, so the first page request is already waiting
    // when a test body begins.
    explicit PullTaskDriver(VersionPullTarget target)
        : OutcomeDriver(PullWorkspaceVersionsTaskState::start(
                            PullWorkspaceVersionsTaskState(std::move(target)), pull_inputs(), 42),
                        &PullWorkspaceVersionsTaskState::update) {}

    // Call it only once the last page is in, because it reads the apply request that is waiting at
    // that moment.
    std::vector<std::string> applied(
        Variant<effects::document::RemoteUpdate, effects::document::DocumentRuntimeError> result) {
        // The trace is taken from the waiting request and echoed back, so the response belongs to
        // that very apply and not to a made-up one.
        const auto& request = orvella::get<effects::document::ApplyVersionsRequest>(
            probe().request<effects::document::DocumentRequest>(0).value);
        return answer(effects::document::DocumentResponse{
            effects::document::ApplyVersionsResponse{request.trace, std::move(result)}});
    }

    std::string status() { return task_status(state()); }
};

// Follows a pull through its whole success path: one page, the apply, then the ring, accepted
// workspace and pending upload writes, in that order.
TEST(PullWorkspaceVersionsTask, SnapshotPullDownloadsEverythingAndHandsOverTheVersion) {
    EXPECT_EQ(task_status(PullWorkspaceVersionsTaskState({VersionPullTarget::Snapshot{2, G(7)}})),
              "targeted");
    PullTaskDriver driver({VersionPullTarget::Snapshot{2, G(7)}});
    EXPECT_THAT(driver.requests(), ElementsAre(versions_path));
    EXPECT_EQ(driver.status(), "pulling versions (ring=v7)");
    // The target's remote cursor is 2 and the page ends at 2, so the next request goes to the
    // document worker and no second page is asked for.
    EXPECT_THAT(driver.answer(versions_page({1, 2})), ElementsAre("document"));
    EXPECT_EQ(driver.status(), "applying versions (ring=v7)");
    EXPECT_THAT(driver.applied(applied_update(true)),
                ElementsAre("write " + pull_workspace + "/v7/ring.toml"));
    // This answers the ring write. The accepted workspace write that follows is acknowledged by
    // the next answer, which is what brings out the pending upload write.
    driver.answer(stored);
    EXPECT_THAT(driver.answer(stored),
                ElementsAre("write " + pull_workspace + "/v7/pending.upload"));
    // The completion is read only after this third acknowledgement; until then the task still has
    // a write outstanding.
    driver.answer(stored);
    const auto& done = orvella::get<PullCompletion::Completed>(driver.completion().value).payload;
    // The cursor equals both the snapshot target and the last version on the page, and the
    // accepted manifest checked below has to agree with it.
    EXPECT_EQ(done.version.cursor, 2U);
    EXPECT_EQ(done.version.ring_generation, G(7));
    EXPECT_EQ(done.version.heads, (effects::document::DocumentHeads{{"pushed"}}));
    EXPECT_EQ(done.version.accepted.manifest.cursor.value(), 2U);
    ASSERT_TRUE(done.pending_upload.has_value());
    EXPECT_EQ(done.pending_upload->metadata.heads, (effects::document::DocumentHeads{{"local"}}));
}

TEST(PullWorkspaceVersionsTask, ALostConnectionRetriesTheSameTargetFromItsFirstPage) {
    log::testing::RecordCapture capture("info");
    PullTaskDriver driver(incremental(4, 9));
    // The cursor moves with the pages: after 4 come versions 5 and 6, so the next request asks
    // after 6, then after 8. Cursor 9 is not yet reached when the connection drops.
    EXPECT_THAT(driver.requests(), ElementsAre(versions_path + "&afterCursor=4"));
    EXPECT_THAT(driver.answer(versions_page({5, 6})),
                ElementsAre(versions_path + "&afterCursor=6"));
    EXPECT_THAT(driver.answer(versions_page({7, 8})),
                ElementsAre(versions_path + "&afterCursor=8"));
    // No new request comes from the same task: the retry is handed out as a completion, and
    // running it again is left to whoever takes that completion.
    EXPECT_THAT(driver.answer(connection_lost), ::testing::IsEmpty());
    const auto& retry = orvella::get<PullCompletion::Retry>(driver.completion().value).retry;
    // The retry holds the original local cursor 4, not the 8 already reached, because the
    // downloaded pages go away with the task.
    EXPECT_EQ(retry.target, incremental(4, 9));
    EXPECT_TRUE(orvella::holds_alternative<effects::http::types::CloudError::NetworkError>(
        retry.error.value));
    EXPECT_THAT(
        capture.messages(log::Level::warn),
        ElementsAre("workspace version pull met a transient server answer; scheduling retry"));

    // A fresh task built from the retry's target stands for the second run. It asks after 4 again,
    // so versions 5 to 8 are downloaded a second time.
    PullTaskDriver again(retry.target);
    EXPECT_THAT(again.requests(), ElementsAre(versions_path + "&afterCursor=4"));
}

// Only while the pages come in may a save run beside the pull: from the apply on, the pull works
// on the document and the stored records a save writes too.
// The pull was asked for because the server's head is past this device's: a listing that does
// not reach past the cursor asked after is an older answer served again, retried as any passing
// answer is, never the end of the workspace.
TEST(PullWorkspaceVersionsTask, AListingThatDoesNotAdvanceRetriesTheSameTarget) {
    // Pages are answered in order, and the last one in each case is the listing that fails to
    // advance.
    struct Case {
        const char* name;
        std::vector<std::vector<std::uint32_t>> pages;
    };
    // Every case starts after cursor 4. An empty page and one ending at 4 gain nothing at once; in
    // the third case page {5, 6} moves the cursor to 6, and {6} then ends where the pull already
    // stood.
    const Case cases[] = {
        {"no versions", {{}}},
        {"the listing before served again", {{3, 4}}},
        {"a next page ending where the last one did", {{5, 6}, {6}}},
    };
    for (const auto& [name, pages] : cases) {
        log::testing::RecordCapture capture("info");
        PullTaskDriver driver(incremental(4, 9));
        for (const auto& cursors : pages) {
            driver.answer(versions_page(cursors));
        }
        const auto* retry = orvella::get_if<PullCompletion::Retry>(&driver.completion().value);
        // A fatal assertion, since the pointer is dereferenced right below.
        ASSERT_NE(retry, nullptr) << name;
        EXPECT_EQ(retry->retry.target, incremental(4, 9)) << name;
        // The error itself has to count as transient too, not just the completion arm, because the
        // retry carries it onwards.
        EXPECT_TRUE(server_answer::is_transient(retry->retry.error)) << name;
        EXPECT_THAT(
            capture.messages(log::Level::error),
            ::testing::Not(::testing::Contains("workspace version pull failed unrecoverably")))
            << name;
    }
}

// Walks through the phases of one pull and checks the flag after each answer. It has to turn false
// as soon as the apply is requested and stay false through the writes.
TEST(PullWorkspaceVersionsTask, AwaitsTheServerUntilItsLastPageIsIn) {
    PullTaskDriver driver(incremental(4, 9));
    EXPECT_TRUE(driver.state().awaits_server()) << "first page";
    driver.answer(versions_page({5, 6}));
    EXPECT_TRUE(driver.state().awaits_server()) << "next page";
    // The page ends at 9, the remote cursor, so this is the last one even though version 8 had
    // company only from 7 before it and nothing lists every number.
    driver.answer(versions_page({7, 9}));
    EXPECT_FALSE(driver.state().awaits_server()) << "applying";
    driver.applied(applied_update(true));
    EXPECT_FALSE(driver.state().awaits_server()) << "writing the ring";
    // Two acknowledgements cover the ring and the accepted workspace, which leaves the pending
    // upload write as the one outstanding.
    driver.answer(stored);
    driver.answer(stored);
    EXPECT_FALSE(driver.state().awaits_server()) << "storing the pending upload";
    // A task that was never started has no download, so it waits for nobody.
    EXPECT_FALSE(PullWorkspaceVersionsTaskState(incremental(4, 9)).awaits_server())
        << "not started";
}

TEST(PullWorkspaceVersionsTask, EveryOtherFailureEndsTheTaskWithItsTaskFailure) {
    using completion::TaskFailure;
    // Shared by the step that injects the error and by the expected failure, so the comparison
    // shows that it passes through unchanged.
    const auto apply_error = effects::document::DocumentRuntimeError{
        effects::document::DocumentRuntimeError::Decrypt{"bad key"}};
    // In the three storage cases only the operation differs; it tells which of the writes was
    // refused.
    const auto storage = [](SyncStorageOperation operation) {
        return TaskFailure{TaskFailure::Storage{operation, "disk full"}};
    };
    struct Case {
        const char* name;
        std::function<void(PullTaskDriver&)> steps;
        TaskFailure failure;
    };
    // The storage cases each get one write further than the one before: the number of `stored`
    // answers ahead of `storage_full` decides which write fails. Page {9} reaches the remote
    // cursor at once, which keeps the steps short.
    const Case cases[] = {
        {"not found", [](PullTaskDriver& d) { d.answer(status_only(404)); },
         TaskFailure{TaskFailure::Cloud{{effects::http::types::CloudError::NotFound{}}}}},
        {"apply refused",
         [&](PullTaskDriver& d) {
             d.answer(versions_page({5, 9}));
             d.applied(apply_error);
         },
         TaskFailure{TaskFailure::DocumentRuntime{SyncTaskResultKind::ApplyVersions, apply_error}}},
        {"ring file",
         [](PullTaskDriver& d) {
             d.answer(versions_page({9}));
             d.applied(applied_update(true));
             d.answer(storage_full);
         },
         storage(SyncStorageOperation::WriteGenerationRing)},
        {"accepted workspace",
         [](PullTaskDriver& d) {
             d.answer(versions_page({9}));
             d.applied(applied_update(true));
             d.answer(stored);
             d.answer(storage_full);
         },
         storage(SyncStorageOperation::WriteAcceptedWorkspace)},
        {"pending upload",
         [](PullTaskDriver& d) {
             d.answer(versions_page({9}));
             d.applied(applied_update(true));
             d.answer(stored);
             d.answer(stored);
             d.answer(storage_full);
         },
         storage(SyncStorageOperation::WritePendingUpload)},
    };
    // Each case gets its own log capture and driver, so an error line logged by one case cannot
    // satisfy the check of the next.
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        PullTaskDriver driver(incremental(4, 9));
        entry.steps(driver);
        // The failure has to arrive in the Failed arm; a Retry here would give a null pointer and
        // stop the test.
        const auto* failed = orvella::get_if<PullCompletion::Failed>(&driver.completion().value);
        ASSERT_NE(failed, nullptr) << entry.name;
        EXPECT_EQ(failed->failure, entry.failure) << entry.name;
        EXPECT_THAT(capture.messages(log::Level::error),
                    ::testing::Contains("workspace version pull failed unrecoverably"))
            << entry.name;
    }
}

TEST(PullWorkspaceVersionsTask, StartingARunningTaskOrAnsweringAnIdleOneChangesNothing) {
    log::testing::RecordCapture capture("info");
    PullTaskDriver driver(incremental(4, 9));
    driver.answer(versions_page({5, 6}));
    // The running state is moved out of the driver for this call, which is why it has to be put
    // back before the driver is used again.
    auto again =
        PullWorkspaceVersionsTaskState::start(std::move(driver.state()), pull_inputs(), 42);
    // No request may come from the second start, or the page already being waited for would be
    // asked for twice.
    EXPECT_EQ(PullProbe(std::move(again.command)).request_count(), 0U);
    driver.state() = std::move(again.state);
    // Page {9} leads straight to the apply, which shows that the download survived the second
    // start.
    EXPECT_THAT(driver.answer(versions_page({9})), ElementsAre("document"));

    // The event carries a NotFound error, which would end a running task. Without a download there
    // is nothing to hand it to, so the task stays targeted.
    auto idle = PullWorkspaceVersionsTaskState::update(
        PullWorkspaceVersionsTaskState(incremental(4, 9)),
        {{workspace_versions_download::WorkspaceVersionsDownloadEvent::Pulling{Unexpected{
            effects::http::types::CloudError{effects::http::types::CloudError::NotFound{}}}}}});
    ASSERT_TRUE(idle.is_continuing());
    EXPECT_EQ(task_status(orvella::get<0>(idle.arm).state), "targeted");
    // The list is exact and ordered: one warning for the second start, one for the early event.
    // The event's text shows its kind with the content redacted.
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("starting pull workspace versions task while already running, ignoring",
                            "pull workspace versions received event before start: versions "
                            "pulled: PullingEvent([REDACTED]), ignoring event"));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::pull_workspace_versions
