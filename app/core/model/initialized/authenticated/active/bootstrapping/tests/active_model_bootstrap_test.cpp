// The active kind's bootstrap: the choice between a warm start, a cold start and a failure after
// reading the stored workspace, the phases it passes through, and the events it refuses or drops.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/failure_kind.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/initialized/authenticated/active/active_model.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/model/testing/stored_workspace_samples.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping::testing {
namespace {

using api::client::ClientAccessState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ActiveProbe = runtime::testing::Probe<ActiveModelEvent>;

// Both variants start from the same sample identity, so a locked and an unlocked run differ in
// nothing but the passphrase.
encrypted::EncryptedContext bootstrap_encryption(bool unlocked) {
    auto locked = model::testing::sample_encrypted_context();
    if (!unlocked) {
        return locked;
    }
    return encrypted::EncryptedContext::unlocked(
        locked.identity(),
        encryption::passphrase::Passphrase::from_text(std::string("passphrase")));
}

// One active model fed by a probe: each answer's event goes straight back into the model.
class ActiveDriver {
  public:
    // Starts the model at once, so its first request can be checked or answered right after
    // construction. The snapshot and the encryption context are not passed to the start; the model
    // first sees them in the context of the first event sent.
    ActiveDriver(bool unlocked, ClientAccessState access, bool recovery)
        : snapshot_(model::testing::sample_snapshot(access)),
          encrypted_(bootstrap_encryption(unlocked)) {
        // A recovery run gets a freshly generated key, so no test may depend on its value.
        auto started = ActiveModel::start(
            scope_, recovery ? std::optional(encryption::recovery_key::RecoveryKeyPayload(
                                   encryption::recovery_key::RecoveryKey::generate()))
                             : std::nullopt);
        model_.emplace(std::move(started.state));
        keep(std::move(started.command));
    }

    // Answers request `index` of the last step that issued requests and runs its event.
    template <class Response>
    std::vector<std::string> answer(std::size_t index, Response response) {
        // The index counts within the kept batch, not within the last step. In the outbox reads,
        // answering 1 and then 0 works because the first answer issues no request and leaves the
        // batch in place.
        EXPECT_TRUE(batch_->answer(index, std::move(response)));
        auto events = batch_->take_events();
        // One answer has to produce one event; the event is then run through the same path as an
        // event sent by hand.
        EXPECT_EQ(events.size(), 1U);
        return send(std::move(events.at(0)));
    }

    std::vector<std::string> send(ActiveModelEvent event) {
        // Built anew for each event from the driver's fields, which is how a snapshot replaced
        // between two events reaches the model.
        const ActiveContext context{snapshot_, encrypted_, scope_, base_, security_, system_};
        auto outcome = ActiveModel::update(std::move(*model_), std::move(event), context);
        // The update consumed the model, so the slot is emptied first and filled again only if the
        // model goes on. After a transition it stays empty, and the model accessor must not be
        // used.
        model_.reset();
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            model_.emplace(std::move(kept->state));
            keep(std::move(kept->command));
        } else {
            // The finishing step may still issue requests, so its command is kept like that of an
            // ordinary step.
            auto& finished = orvella::get<1>(outcome.arm);
            transition_.emplace(std::move(finished.transition));
            keep(std::move(finished.command));
        }
        // Lists the requests of this step alone: a step that asks for nothing returns an empty
        // list even while older requests remain answerable.
        return model::testing::request_texts(*probe_);
    }

    // Needed for the requests of the start, which no call to send returns.
    std::vector<std::string> requests() const { return model::testing::request_texts(*probe_); }
    const ActiveModel& model() const { return *model_; }
    // Changes nothing in the model by itself; the new snapshot takes effect with the next event.
    void set_snapshot(api::client::ClientSnapshot snapshot) { snapshot_ = std::move(snapshot); }
    // Gives typed access to the open requests, for tests that must echo an id or trace or inspect
    // a payload. Copy what is needed before answering, as the next step may replace the batch.
    const ActiveProbe& batch() const { return *batch_; }
    // The reason the bootstrap ended with; the test has seen it end.
    const failed::FailureReason& failure() const {
        return orvella::get<ActiveTransition::Failed>(transition_->value).reason;
    }
    // The model's text, or the failure's reason once it ended.
    std::string state() const {
        // Asked first because the model slot is empty after a transition. A transition other than
        // a failure does not fit this text.
        if (transition_) {
            const auto& failed = orvella::get<ActiveTransition::Failed>(transition_->value);
            return "failed: " + failed::to_string(failed.reason);
        }
        return to_string(*model_);
    }

  private:
    // The step's command; its requests stay answerable until a later step issues requests.
    void keep(runtime::Command<ActiveModelEvent> command) {
        // Shared ownership lets the latest step and the answerable batch point to the same probe,
        // and keeps an older batch alive while later steps issue nothing.
        probe_ = std::make_shared<ActiveProbe>(std::move(command));
        // Without this condition a silent step would replace the batch with an empty probe, and
        // the second of two parallel reads could no longer be answered.
        if (probe_->request_count() > 0) {
            batch_ = probe_;
        }
    }

    // Initialized in place, so it is ready when the constructor's body hands it to the model's
    // start.
    effects::storage::files::layout::LocalClientScope scope_ = model::testing::sample_scope();
    api::client::ClientSnapshot snapshot_;
    encrypted::EncryptedContext encrypted_;
    std::string base_ = "https://api.orvella.test";
    security::SecurityContext security_;
    system::SystemContext system_ = model::testing::sample_system();
    // Holds the model until it ends; from then on the transition below is set instead.
    std::optional<ActiveModel> model_;
    std::optional<ActiveTransition> transition_;
    // The probe of the latest step, whether or not that step issued requests.
    std::shared_ptr<ActiveProbe> probe_;
    // The probe of the latest step that did issue requests; answers go here.
    std::shared_ptr<ActiveProbe> batch_;
};

// What the disk holds when the model starts. It decides how many answers the reading takes: one
// for a damaged workspace, six for a valid one.
enum class Stored { Nothing, Workspace, Damaged };

// Answers the reads of the stored files: nothing, a valid workspace of generation 3 with no
// outbox and no assets, or an accepted workspace that cannot be decoded. Returns the requests of
// the step that ends the reading.
std::vector<std::string> read_stored(ActiveDriver& driver, Stored stored) {
    // The state after the first answer tells which path was taken. A recovery goes straight to the
    // download or to a failure, so that step's requests are already the result.
    if (stored == Stored::Nothing) {
        const auto read = driver.answer(0, missing());
        if (!driver.state().starts_with("active (bootstrapping reading outbox")) {
            return read;
        }
        // A cold start without a recovery first reads the outbox of the snapshot's ring.
        EXPECT_THAT(read, ElementsAre("read " + workspace_path + "/v2/pending.upload",
                                      "read " + workspace_path + "/v2/inflight.upload"));
        // The first of the two outbox answers issues nothing, so index 1 still addresses the
        // inflight read. The second completes the pair, and its requests are returned.
        EXPECT_THAT(driver.answer(0, missing()), IsEmpty());
        return driver.answer(1, missing());
    }
    if (stored == Stored::Damaged) {
        // The decode failure ends the reading at once; no further file is asked for.
        return driver.answer(0, garbage());
    }
    // A readable accepted workspace leads to four reads at once. They are answered one by one by
    // their index in that batch.
    EXPECT_EQ(driver.answer(0, found(accepted_record())).size(), 4U);
    // The generation shown is that of the stored workspace, 3, and not the snapshot's 2.
    EXPECT_EQ(driver.state(), "active (bootstrapping reading workspace files (ring=v3))");
    EXPECT_THAT(driver.answer(0, found(ring_file(3))), IsEmpty());
    EXPECT_THAT(driver.answer(1, missing()), IsEmpty());
    EXPECT_THAT(driver.answer(2, missing()), IsEmpty());
    // The listing waits for the last of the four answers. It then becomes the new batch, which is
    // why the next answer uses index 0 again.
    EXPECT_THAT(driver.answer(3, missing()), ElementsAre("list " + workspace_path + "/v3/assets"));
    EXPECT_EQ(driver.state(), "active (bootstrapping discovering assets (ring=v3, phase=listing))");
    // An empty listing means there are no assets to load, so this answer ends the reading.
    return driver.answer(0, StorageResponse{StorageResponse::Listed{}});
}

// One table crosses the stored files, the recovery key, the lock and the client's access, and
// checks for each row the requests, the state and the error log of the step that ends the reading.
TEST(ActiveModelBootstrap, TheStoredFilesTheKeyTheLockAndTheSnapshotChooseTheNextPhase) {
    // The sample snapshot's ring and workspace are both at generation 2, cursor 5.
    const std::string pulling = "active (bootstrapping pulling versions (ring=v2))";
    // Stops after the word decode, because the decoder's own message is not pinned by this test.
    const std::string damaged_prefix =
        "failed: " + workspace_path + "/accepted.workspace: decode: ";
    // The state is compared in full, except for the damaged row, where it is a prefix.
    struct Case {
        const char* name;
        Stored stored;
        bool recovery;
        bool unlocked;
        ClientAccessState access;
        std::string state;
    };
    // The recovery key outranks a valid stored workspace: the same files that hydrate without it
    // lead to a download with it. It does not outrank damage, so the last row fails although a key
    // is present. Each locked row expects a text of its own, which shows where the start stopped.
    const Case cases[] = {
        {"nothing stored", Stored::Nothing, false, true, ClientAccessState::Active, pulling},
        {"nothing stored, locked", Stored::Nothing, false, false, ClientAccessState::Active,
         "failed: encryption locked at cold-sync time"},
        {"nothing stored, snapshot not active", Stored::Nothing, false, true,
         ClientAccessState::Joined,
         "failed: workspace bootstrap requires an active client snapshot"},
        {"stored", Stored::Workspace, false, true, ClientAccessState::Active,
         "active (bootstrapping hydrating)"},
        {"stored, locked", Stored::Workspace, false, false, ClientAccessState::Active,
         "failed: encryption locked at hydrate time"},
        {"stored, after a recovery", Stored::Workspace, true, true, ClientAccessState::Active,
         pulling},
        {"after a recovery, snapshot not active", Stored::Nothing, true, true,
         ClientAccessState::Pending,
         "failed: recovery workspace bootstrap requires an active client snapshot"},
        {"after a recovery, locked", Stored::Nothing, true, false, ClientAccessState::Active,
         "failed: encryption locked at recovery-sync time"},
        {"damaged, after a recovery", Stored::Damaged, true, true, ClientAccessState::Active,
         damaged_prefix},
    };
    for (const auto& entry : cases) {
        // A new capture and a new driver per row keep the log and the model of one row from
        // reaching the next.
        log::testing::RecordCapture capture("info");
        ActiveDriver driver(entry.unlocked, entry.access, entry.recovery);
        // The first step is the same in all rows: whatever the key, the lock or the access, the
        // accepted workspace is read first.
        EXPECT_EQ(driver.state(), "active (bootstrapping reading accepted workspace)");
        EXPECT_THAT(driver.requests(),
                    ElementsAre("read " + workspace_path + "/accepted.workspace"));
        const auto last = read_stored(driver, entry.stored);
        // Stays empty for the failing rows, which checks that a failed start issues no further
        // request.
        std::vector<std::string> next;
        if (entry.state == "active (bootstrapping hydrating)") {
            next = {"document"};
        } else if (entry.state == pulling) {
            // Asks for generation 2, the snapshot's, even in the row where generation 3 is stored
            // and a recovery is under way.
            next = {"GET v2/workspace/versions?ringGeneration=2"};
        }
        EXPECT_EQ(last, next) << entry.name;
        if (entry.stored == Stored::Damaged) {
            EXPECT_THAT(driver.state(), ::testing::StartsWith(entry.state)) << entry.name;
        } else {
            EXPECT_EQ(driver.state(), entry.state) << entry.name;
        }
        // A failed row must log exactly one error and a continuing row none, since the whole list
        // is compared.
        const auto failed = driver.state().starts_with("failed: ");
        EXPECT_EQ(
            capture.messages(log::Level::error),
            failed ? std::vector<std::string>{"bootstrap failed"} : std::vector<std::string>{})
            << entry.name;
    }
}

// A cold start carries an intact outbox into the download; a damaged upload stops it on the
// damaged-workspace screen naming that file, and a misplaced one stops it with its reason.
TEST(ActiveModelBootstrap, TheColdStartReadsTheOutboxItCarries) {
    using effects::document::WorkspaceUploadPhase;
    // The folder follows the snapshot's ring generation, 2, as no stored workspace exists to give
    // another one.
    const std::string pending = workspace_path + "/v2/pending.upload";
    const std::string inflight = workspace_path + "/v2/inflight.upload";
    // An empty damaged list in a failing row means that the reason must not be the
    // damaged-workspace one.
    struct Case {
        const char* name;
        StorageResponse pending;
        StorageResponse inflight;
        std::string state;
        std::vector<std::string> damaged;
    };
    // In the misplaced row the record says generation 3 but is found under v2. It decodes, so it
    // is refused for its place and no file is named as damaged.
    const Case cases[] = {
        {"intact",
         found(upload_record_on(WorkspaceUploadPhase::Pending, 2)),
         found(upload_record_on(WorkspaceUploadPhase::Inflight, 2)),
         "active (bootstrapping pulling versions (ring=v2))",
         {}},
        {"damaged pending", garbage(), missing(), "failed: pending workspace upload: ", {pending}},
        {"damaged inflight",
         missing(),
         garbage(),
         "failed: inflight workspace upload: ",
         {inflight}},
        {"misplaced",
         found(upload_record_on(WorkspaceUploadPhase::Pending, 3)),
         missing(),
         "failed: pending workspace upload does not match its storage location",
         {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        ActiveDriver driver(true, ClientAccessState::Active, false);
        driver.answer(0, missing());
        EXPECT_EQ(driver.state(), "active (bootstrapping reading outbox (ring=v2))");
        // The inflight read is answered first on purpose. Nothing may follow from it, not even
        // when it is garbage: the state waits until both reads are answered before it judges them.
        EXPECT_THAT(driver.answer(1, entry.inflight), IsEmpty());
        driver.answer(0, entry.pending);
        EXPECT_THAT(driver.state(), ::testing::StartsWith(entry.state));
        // The intact row goes on to the download and has no failure to examine.
        if (!driver.state().starts_with("failed: ")) {
            continue;
        }
        const auto* damaged =
            orvella::get_if<failed::FailureReason::DamagedWorkspace>(&driver.failure().value);
        // Checks both directions: a row that lists files must end in the damaged reason, and the
        // misplaced row must not.
        ASSERT_EQ(damaged != nullptr, !entry.damaged.empty());
        if (damaged != nullptr) {
            // Compared as a list, so a file named in addition to the damaged one would fail the
            // test.
            std::vector<std::string> files;
            for (const auto& file : damaged->files) {
                files.push_back(file.value);
            }
            EXPECT_EQ(files, entry.damaged);
        }
    }
}

// The server's answer of one snapshot version at the sample snapshot's position (v2, cursor 5).
effects::http::HttpResult snapshot_page() {
    // The encrypted snapshot is the sample record's. These tests answer the document request
    // themselves, so its content is never decrypted here.
    api::workspace::versions::GetWorkspaceVersionsResponse body;
    body.versions.push_back({api::workspace::versions::Cursor(5),
                             {api::workspace::versions::WorkspaceVersionKind::Snapshot,
                              {api::ring::RingGeneration(2), accepted_record().encrypted_snapshot},
                              {}}});
    // Written through the API's own codec, so the model parses a body of the form that codec
    // defines rather than hand-written JSON.
    const auto text =
        api::json::Codec<api::workspace::versions::GetWorkspaceVersionsResponse>::write(body)
            .dump();
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

// A download that does not decode while it carries a stored upload names the upload as damaged,
// so setting it aside lets the next download open; without one it stops with its reason.
TEST(ActiveModelBootstrap, AnUndecodableDownloadNamesTheUploadItCarried) {
    using effects::document::DocumentRuntimeError;
    // The two runs differ in the pending upload alone; the page, the request and the decrypt error
    // are the same, so a different reason can come only from what was carried.
    for (const bool carried : {true, false}) {
        SCOPED_TRACE(carried ? "an upload carried" : "nothing carried");
        ActiveDriver driver(true, ClientAccessState::Active, false);
        driver.answer(0, missing());
        // Answers the inflight read first, so that the pending answer below completes the outbox
        // and its step returns the download request.
        driver.answer(1, missing());
        ASSERT_THAT(
            driver.answer(0, carried ? found(upload_record_on(
                                           effects::document::WorkspaceUploadPhase::Pending, 2))
                                     : missing()),
            ElementsAre("GET v2/workspace/versions?ringGeneration=2"));
        ASSERT_THAT(driver.answer(0, snapshot_page()), ElementsAre("document"));
        // Refers into the driver's batch, so the fields needed later are taken before the next
        // answer.
        const auto& request = orvella::get<effects::document::ApplyVersionsRequest>(
            driver.batch().request<effects::document::DocumentRequest>(0).value);
        // Shows that the upload read from disk really reached the document request, without which
        // the check of the named file would prove little.
        EXPECT_EQ(request.pending_upload.has_value(), carried);
        const auto trace = request.trace;
        // The error has no decrypt reason attached, which separates it from the key mismatch
        // tested further down.
        driver.answer(0,
                      effects::document::DocumentResponse{effects::document::ApplyVersionsResponse{
                          trace, DocumentRuntimeError{DocumentRuntimeError::Decrypt{"bad"}}}});
        // Both runs share this text; what changes is the kind of reason and the files it holds.
        EXPECT_THAT(driver.state(), ::testing::StartsWith("failed: apply versions ("));
        const auto* damaged =
            orvella::get_if<failed::FailureReason::DamagedWorkspace>(&driver.failure().value);
        // Without an upload the failure must not be of the damaged kind, because there would be no
        // file to set aside.
        ASSERT_EQ(damaged != nullptr, carried);
        if (carried) {
            EXPECT_EQ(damaged->files, std::vector<effects::storage::path::StorageFilePath>{
                                          {workspace_path + "/v2/pending.upload"}});
        }
    }
}

// A first download the disk refuses to store, full or a folder that cannot be written: the
// opening screen is told, the downloaded workspace stays in memory, the refused file is written
// again only when the refused-write timer fires, and once the disk takes the writes the
// workspace opens as if it had taken them at once.
TEST(ActiveModelBootstrap, AColdStartWaitsForTheDiskToTakeWhatItDownloaded) {
    using effects::storage::StorageFailureKind;
    using Download = workspace_sync::workspace_versions_download::WorkspaceVersionsDownloadEvent;
    // The generation in the path comes from the downloaded ring, while the accepted workspace lies
    // outside the generation folders.
    const std::string ring = "write " + workspace_path + "/v2/ring.toml";
    const std::string accepted = "write " + workspace_path + "/accepted.workspace";
    const std::string timer = "timer 5000000000";
    const StorageResponse written{StorageResponse::Written{}};
    const effects::time::TimeResponse elapsed{effects::time::TimeResponse::DurationElapsed{{1}}};
    // A successful ring write that answers no open request. It is sent while the timer runs, to
    // show that such an answer neither ends the wait nor moves on to the next file.
    const ActiveModelEvent stray{
        ActiveModelEvent::Bootstrap{{ActiveModelBootstrapEvent::WorkspaceVersionsDownload{
            std::make_shared<const Download>(Download{Download::RingFileWritten{
                {effects::storage::response::StorageWriteResponse::Written{}}}})}}}};
    // Both kinds must be waited out in the same way; the kind is then checked for what the screen
    // is told.
    for (const auto kind : {StorageFailureKind::DiskFull, StorageFailureKind::NotWritable}) {
        SCOPED_TRACE(effects::storage::to_string(kind));
        log::testing::RecordCapture capture("info");
        ActiveDriver driver(true, ClientAccessState::Active, false);
        // Reads through the bootstrap, so it may be called only until the workspace opens.
        const auto refused = [&driver] { return driver.model().bootstrap()->refused_by_disk(); };
        ASSERT_THAT(read_stored(driver, Stored::Nothing),
                    ElementsAre("GET v2/workspace/versions?ringGeneration=2"));
        ASSERT_THAT(driver.answer(0, snapshot_page()), ElementsAre("document"));
        // Copied out of the request, since the answer has to carry the same trace and the batch is
        // replaced afterwards.
        const auto trace = orvella::get<effects::document::ApplyVersionsRequest>(
                               driver.batch().request<effects::document::DocumentRequest>(0).value)
                               .trace;
        // A successful apply leads to one write, the ring file. The accepted workspace is not
        // written until the ring is on disk.
        ASSERT_THAT(
            driver.answer(
                0, effects::document::DocumentResponse{effects::document::ApplyVersionsResponse{
                       trace,
                       effects::document::RemoteUpdate{
                           documents::workspace::WorkspaceDocument::for_new_user(
                               "Ada", "Lovelace", {"a", "p", "g", "n"}),
                           accepted_record().encrypted_snapshot,
                           {{"pushed"}},
                           std::nullopt}}}),
            ElementsAre(ring));
        const StorageResponse refusal{StorageResponse::Error{"refused", kind}};

        // The first refusal changes what the screen has to say, so a render goes out along with
        // the timer.
        EXPECT_THAT(driver.answer(0, refusal), ElementsAre(timer, "render"));
        EXPECT_EQ(refused(), kind);
        // No write goes out before the timer fires, whatever answer comes in between.
        EXPECT_THAT(driver.send(stray), IsEmpty());
        EXPECT_EQ(refused(), kind);
        // The stray event issued no request, so index 0 of the batch is still the timer.
        EXPECT_THAT(driver.answer(0, elapsed), ElementsAre(ring));
        // Refused again with the same kind: the timer is set once more, but nothing new is to be
        // shown and no render follows.
        EXPECT_THAT(driver.answer(0, refusal), ElementsAre(timer));
        EXPECT_THAT(driver.answer(0, elapsed), ElementsAre(ring));
        // Taken: the screen opens the workspace again, until the next file is refused.
        EXPECT_THAT(driver.answer(0, written), ElementsAre(accepted, "render"));
        EXPECT_EQ(refused(), std::nullopt);
        // The second file goes through the same wait as the first. Its refusal is new to the
        // screen and renders again, and the retry writes this file without repeating the ring.
        EXPECT_THAT(driver.answer(0, refusal), ElementsAre(timer, "render"));
        EXPECT_THAT(driver.answer(0, elapsed), ElementsAre(accepted));
        driver.answer(0, written);

        // The last write completes the opening. No answer beyond it is needed, and the document
        // was applied only once despite three refusals.
        EXPECT_FALSE(driver.model().is_bootstrapping()) << driver.state();
        // A refusal that is waited out is not a failure, so the log must hold no error.
        EXPECT_THAT(capture.messages(log::Level::error), IsEmpty());
        EXPECT_THAT(capture.messages(log::Level::info),
                    ::testing::Contains("bootstrap complete; entering ready"));
    }
}

TEST(ActiveModelBootstrap, TheWarmHydrateOpensTheStoredWorkspaceOrFails) {
    using effects::document::DocumentRuntimeError;
    using effects::document::HydratedWorkspace;
    using Result = Variant<HydratedWorkspace, DocumentRuntimeError>;
    // Built once and shared by the rows; the heads are placeholders that the document side would
    // normally supply.
    const auto hydrated = HydratedWorkspace{effects::document::SessionId::generate(),
                                            documents::workspace::WorkspaceDocument::for_new_user(
                                                "Ada", "Lovelace", {"a", "p", "g", "n"}),
                                            {{"base"}},
                                            {{"local"}}};
    struct Case {
        const char* name;
        Result result;
        std::string state;
    };
    // The opened row shows two generations side by side: the ring being written is the session's
    // v2, while the workspace keeps its stored v3. The schema row turns the pair 9 and 1 into the
    // required and the supported version of the message.
    const Case cases[] = {
        {"opened", Result(hydrated),
         "active (ready conductor=ring ring file v2 (writing), rekey idle, workspace ring v3, "
         "working document, save clean, activity=onboarding ("},
        {"written by a newer app",
         Result(DocumentRuntimeError{DocumentRuntimeError::UnsupportedSchema{{9}, {1}}}),
         "failed: workspace schema 9 requires a newer app (supported schema: 1)"},
        {"undecryptable", Result(DocumentRuntimeError{DocumentRuntimeError::Decrypt{"bad key"}}),
         "failed: hydrate workspace request "},
    };
    for (const auto& entry : cases) {
        ActiveDriver driver(true, ClientAccessState::Active, false);
        ASSERT_THAT(read_stored(driver, Stored::Workspace), ElementsAre("document"));
        const auto& request = orvella::get<effects::document::HydrateWorkspaceRequest>(
            driver.batch().request<effects::document::DocumentRequest>(0).value);
        // The request must hold the stored bytes unchanged, and no upload, because both outbox
        // files were answered as missing.
        EXPECT_EQ(request.accepted_snapshot, accepted_record().encrypted_snapshot);
        EXPECT_FALSE(request.pending_upload.has_value());
        // Copied because the reply must quote it and the last row also expects it within the
        // failure's text.
        const auto id = request.document_request_id;
        // The ready model takes the session's snapshot at once: its ring (v2) is written, and
        // being older than the stored workspace's (v3), as a server put back to before the ring
        // changed, the server is read again from its ring's first version.
        std::vector<std::string> expected;
        // The failing rows keep the empty list: a hydrate that fails neither writes a file nor
        // turns to the server by itself.
        if (std::string(entry.name) == "opened") {
            expected = {"write " + workspace_path + "/v2/ring.toml",
                        "GET v2/workspace/versions?ringGeneration=2", "render"};
        }
        EXPECT_EQ(driver.answer(0,
                                effects::document::DocumentResponse{
                                    effects::document::HydrateWorkspaceResponse{id, entry.result}}),
                  expected)
            << entry.name;
        // A prefix, because the opened row goes on with details of the activity and the
        // undecryptable one with the request's id.
        EXPECT_THAT(driver.state(), ::testing::StartsWith(entry.state)) << entry.name;
        if (std::string(entry.name) == "undecryptable") {
            // Now that the id is known the whole text can be checked, with the error written at
            // its end.
            EXPECT_EQ(driver.state(), entry.state + to_string(id) + ": Decrypt(\"bad key\")");
            // The stored copy is what did not decode: it is the file a download replaces.
            const auto* damaged =
                orvella::get_if<failed::FailureReason::DamagedWorkspace>(&driver.failure().value);
            ASSERT_NE(damaged, nullptr);
            EXPECT_EQ(damaged->files, std::vector<effects::storage::path::StorageFilePath>{
                                          {workspace_path + "/accepted.workspace"}});
        }
    }
}

// A stored workspace encrypted to keys this client does not hold is intact: another client of
// the account wrote it, its unsent upload too. Both are named to be set aside before the download,
// and nothing calls them damaged.
TEST(ActiveModelBootstrap, AWorkspaceOfAnotherClientsKeysNamesWhatItReadNotAsDamaged) {
    using effects::document::DocumentRuntimeError;
    // Walks through the stored files by hand instead of using the shared helper, which answers the
    // outbox as missing.
    ActiveDriver driver(true, ClientAccessState::Active, false);
    EXPECT_EQ(driver.answer(0, found(accepted_record())).size(), 4U);
    EXPECT_THAT(driver.answer(0, found(ring_file(3))), IsEmpty());
    // The upload carries generation 3, the same as the folder it is read from. It is intact and
    // belongs there, so the keys are the one thing that can go wrong.
    EXPECT_THAT(driver.answer(1, found(upload_record_on(
                                     effects::document::WorkspaceUploadPhase::Pending, 3))),
                IsEmpty());
    EXPECT_THAT(driver.answer(2, missing()), IsEmpty());
    EXPECT_THAT(driver.answer(3, missing()), ElementsAre("list " + workspace_path + "/v3/assets"));
    ASSERT_THAT(driver.answer(0, StorageResponse{StorageResponse::Listed{}}),
                ElementsAre("document"));
    const auto& request = orvella::get<effects::document::HydrateWorkspaceRequest>(
        driver.batch().request<effects::document::DocumentRequest>(0).value);
    // Makes sure the upload was part of what failed; otherwise naming it below would be unfounded.
    ASSERT_TRUE(request.pending_upload.has_value());
    // The error names NoMatchingKeys as its reason. The plain decrypt error of the warm hydrate
    // test has no such reason and ends as damaged.
    driver.answer(
        0,
        effects::document::DocumentResponse{effects::document::HydrateWorkspaceResponse{
            request.document_request_id,
            DocumentRuntimeError{DocumentRuntimeError::Decrypt{
                "Decrypt(NoMatchingKeys)", DocumentRuntimeError::DecryptReason::NoMatchingKeys}}}});
    const auto* mismatch =
        orvella::get_if<failed::FailureReason::KeyMismatch>(&driver.failure().value);
    ASSERT_NE(mismatch, nullptr);
    // The order is part of the check: the accepted workspace first, then the upload read with it.
    EXPECT_EQ(mismatch->files, (std::vector<effects::storage::path::StorageFilePath>{
                                   {workspace_path + "/accepted.workspace"},
                                   {workspace_path + "/v3/pending.upload"}}));
}

// The same mismatch met by a download that carries a stored upload names the upload alone.
TEST(ActiveModelBootstrap, ADownloadCarryingAnotherClientsUploadNamesItNotAsDamaged) {
    using effects::document::DocumentRuntimeError;
    ActiveDriver driver(true, ClientAccessState::Active, false);
    // No accepted workspace is stored, so the start is cold and the snapshot's generation, 2,
    // applies to the outbox.
    driver.answer(0, missing());
    driver.answer(1, missing());
    ASSERT_THAT(driver.answer(0, found(upload_record_on(
                                     effects::document::WorkspaceUploadPhase::Pending, 2))),
                ElementsAre("GET v2/workspace/versions?ringGeneration=2"));
    ASSERT_THAT(driver.answer(0, snapshot_page()), ElementsAre("document"));
    const auto trace = orvella::get<effects::document::ApplyVersionsRequest>(
                           driver.batch().request<effects::document::DocumentRequest>(0).value)
                           .trace;
    // Differs from the undecodable download above only in the decrypt error, and this changes the
    // reason from damaged to key mismatch.
    driver.answer(0, effects::document::DocumentResponse{effects::document::ApplyVersionsResponse{
                         trace, DocumentRuntimeError{DocumentRuntimeError::Decrypt{
                                    "Decrypt(NoMatchingKeys)",
                                    DocumentRuntimeError::DecryptReason::NoMatchingKeys}}}});
    const auto* mismatch =
        orvella::get_if<failed::FailureReason::KeyMismatch>(&driver.failure().value);
    ASSERT_NE(mismatch, nullptr);
    // The versions came from the server and no accepted workspace was on disk, so the carried
    // upload is the only local file that can be set aside.
    EXPECT_EQ(mismatch->files, std::vector<effects::storage::path::StorageFilePath>{
                                   {workspace_path + "/v2/pending.upload"}});
}

// Two kinds of unfitting events are told apart: one of another bootstrap phase passes silently,
// one meant for the ready model leaves a warning. Neither may change the state or issue a request.
TEST(ActiveModelBootstrap, EventsOfAnotherPhaseAreDroppedAndReadyEventsRefused) {
    log::testing::RecordCapture capture("info");
    ActiveDriver driver(true, ClientAccessState::Active, false);
    // A hydrate answer while the files are still being read: dropped without a word.
    EXPECT_THAT(
        driver.send({ActiveModelEvent::Bootstrap{{ActiveModelBootstrapEvent::Hydrating{}}}}),
        IsEmpty());
    EXPECT_EQ(driver.state(), "active (bootstrapping reading accepted workspace)");
    EXPECT_THAT(capture.messages(log::Level::warn), IsEmpty());

    // The model is still in its first read, so an event for the ready model cannot apply to it.
    EXPECT_THAT(driver.send({ActiveModelEvent::Ready{
                    ready::ReadyActiveModelEvent{ready::ReadyActiveModelEvent::Reset{}}}}),
                IsEmpty());
    const auto warnings = capture.messages(log::Level::warn);
    // Exactly one warning, which also confirms that the hydrate event before it logged none.
    ASSERT_EQ(warnings.size(), 1U);
    // The start and the end of the message are pinned; the description of the event between them
    // is left open.
    EXPECT_THAT(warnings.at(0), ::testing::StartsWith("active event ready ("));
    EXPECT_THAT(
        warnings.at(0),
        ::testing::EndsWith(
            " but model is active (bootstrapping reading accepted workspace), ignoring event"));
    EXPECT_EQ(driver.state(), "active (bootstrapping reading accepted workspace)");
}

// Opens the stored workspace of generation 3 warm: the ready model owns it from then on.
void open_warm(ActiveDriver& driver) {
    using effects::document::HydratedWorkspace;
    // Expects a driver without a recovery key, with an unlocked context and an active snapshot;
    // otherwise the reading would not end in a document request. Afterwards the driver's batch
    // holds what the ready model asked for on opening.
    EXPECT_THAT(read_stored(driver, Stored::Workspace), ElementsAre("document"));
    const auto id = orvella::get<effects::document::HydrateWorkspaceRequest>(
                        driver.batch().request<effects::document::DocumentRequest>(0).value)
                        .document_request_id;
    // The reply quotes the id of the request just read. The resulting requests are not checked
    // here, as the warm hydrate test covers them.
    driver.answer(0,
                  effects::document::DocumentResponse{effects::document::HydrateWorkspaceResponse{
                      id, HydratedWorkspace{effects::document::SessionId::generate(),
                                            documents::workspace::WorkspaceDocument::for_new_user(
                                                "Ada", "Lovelace", {"a", "p", "g", "n"}),
                                            {{"base"}},
                                            {{"local"}}}}});
}

// Checks first what the model reports before and after opening, then sends single events to
// freshly opened models to see which ones are taken, refused or ignored.
TEST(ReadyActiveModel, TheOpenWorkspaceTakesItsEventsOnlyUnderAnActiveSnapshot) {
    using workspace_sync::conductor::WorkspaceConductorSyncStatus;
    log::testing::RecordCapture capture("info");
    ActiveDriver driver(true, ClientAccessState::Active, false);
    // There is no sync status while the bootstrap runs; it appears with the ready model.
    EXPECT_FALSE(driver.model().sync_status().has_value());
    open_warm(driver);
    EXPECT_THAT(capture.messages(log::Level::info),
                ::testing::Contains("bootstrap complete; entering ready"));
    EXPECT_FALSE(driver.model().is_bootstrapping());
    EXPECT_FALSE(driver.model().is_waiting_for_client_refresh());
    // The session's ring (v2) is older than the workspace's (v3): the server is read again.
    EXPECT_EQ(driver.model().sync_status(), WorkspaceConductorSyncStatus::Syncing);

    const ActiveModelEvent reset{ActiveModelEvent::Ready{
        ready::ReadyActiveModelEvent{ready::ReadyActiveModelEvent::Reset{}}}};
    const ActiveModelEvent written{ActiveModelEvent::Ready{
        ready::ReadyActiveModelEvent{ready::ReadyActiveModelEvent::Conductor{
            {workspace_sync::conductor::WorkspaceConductorEvent::RingFileWritten{
                {effects::storage::response::StorageWriteResponse::Written{}}}}}}}};
    // The opened state without the writing mark on the ring file, which tells whether an event
    // completed the ring's write.
    const std::string settled =
        "active (ready conductor=ring ring file v2, rekey idle, workspace ring v3, working "
        "document, save clean, activity=onboarding (";
    // The last field says whether the state must begin with the settled text after the event.
    struct Case {
        const char* name;
        ClientAccessState access;
        ActiveModelEvent event;
        std::vector<std::string> requests;
        std::vector<std::string> warnings;
        bool ring_settled;
    };
    // Only the reported write settles the ring, and it needs no further request. A reset renders
    // but leaves the write open. The same reset under a joined snapshot has no effect besides a
    // warning, so the access is checked before the event is used.
    const Case cases[] = {
        {"reset", ClientAccessState::Active, reset, {"render"}, {}, false},
        {"ring file written", ClientAccessState::Active, written, {}, {}, true},
        {"reset under a joined snapshot",
         ClientAccessState::Joined,
         reset,
         {},
         {"ready model received a non-active client snapshot, ignoring event"},
         false},
        {"a bootstrap event",
         ClientAccessState::Active,
         {ActiveModelEvent::Bootstrap{{ActiveModelBootstrapEvent::Hydrating{}}}},
         {},
         {},
         false},
    };
    for (const auto& entry : cases) {
        // A new model per row, so that the write settled in one row does not show in the next.
        ActiveDriver each(true, ClientAccessState::Active, false);
        open_warm(each);
        // Replaced after the opening, which itself needs an active snapshot. The capture is also
        // created afterwards, so it holds nothing from the opening steps.
        each.set_snapshot(model::testing::sample_snapshot(entry.access));
        log::testing::RecordCapture warnings("warn");
        EXPECT_EQ(each.send(entry.event), entry.requests) << entry.name;
        // The warning for this row includes a description of the event, so its beginning is
        // compared here instead of the row's empty warning list.
        if (std::string(entry.name) == "a bootstrap event") {
            ASSERT_EQ(warnings.messages(log::Level::warn).size(), 1U);
            EXPECT_THAT(warnings.messages(log::Level::warn).at(0),
                        ::testing::StartsWith("active event bootstrap (hydrating: "));
        } else {
            EXPECT_EQ(warnings.messages(log::Level::warn), entry.warnings) << entry.name;
        }
        // Compared as a yes or no, so rows that must leave the ring unsettled are checked just as
        // strictly as the one that settles it.
        EXPECT_EQ(each.state().starts_with(settled), entry.ring_settled) << entry.name;
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::bootstrapping::testing
