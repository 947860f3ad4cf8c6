// The versions download: paging to the target cursor, applying, and the writes in their order
// (ring file, then the accepted workspace, then a rewritten pending upload), and every failure.
#include "app/core/workspace_sync/workspace_versions_download/workspace_versions_download.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_sync/conductor/tests/rings.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_sync::conductor::testing {
namespace {

using effects::storage::response::StorageResponse;
using ::testing::ElementsAre;
using workspace_versions_download::DownloadedMaterials;
using workspace_versions_download::WorkspaceVersionsDownload;
using workspace_versions_download::WorkspaceVersionsDownloadEvent;
using DownloadProbe = runtime::testing::Probe<WorkspaceVersionsDownloadEvent>;
using G = api::ring::RingGeneration;

// The expected storage requests are this directory plus a file, so a test compares the whole path
// a write or delete goes to.
const std::string download_workspace = model::testing::sample_account_directory + "/workspace";

// Start inputs for ring generation 3. The generation shows up again in the expected
// `ringGeneration=3` queries, `ring=v3` states and `/v3/` paths, so changing it here means
// changing those texts too. Stored uploads, the waiting flag and the asset bindings are not set
// here; a test or the driver sets them on the returned value before the download starts.
workspace_versions_download::DownloadStartInputs inputs(std::uint32_t target_cursor) {
    auto identity = encryption::identity_decryption_payload::IdentityDecryptionPayload{
        effects::storage::files::testing::encrypted(4),
        encryption::passphrase::PassphrasePayload(std::string("passphrase"))};
    return {effects::document::SessionId::generate(),
            0,
            G(3),
            target_cursor,
            {ring_of(3),
             std::move(identity),
             model::testing::sample_scope().workspace_directory(),
             {effects::environment::RuntimeKind::Production,
              effects::environment::ApiBaseUrl::from_text("https://api.orvella.test"),
              {api::auth::authentication::ClientAuthentication::Bearer{
                  api::token::ClientToken::try_from("ct_session").value()}}},
             std::nullopt}};
}

using Bindings = std::vector<api::workspace::asset::WorkspaceAssetBinding>;

// `bindings` are every version's.
effects::http::HttpResult page(std::vector<std::uint32_t> cursors, const Bindings& bindings = {}) {
    api::workspace::versions::GetWorkspaceVersionsResponse body;
    for (const auto cursor : cursors) {
        // Cursor 1 is the snapshot and each other cursor a change on top of it, so `page({1, 2})`
        // is a snapshot with one change and `page({3})` a change alone.
        body.versions.push_back(
            {api::workspace::versions::Cursor(cursor),
             {cursor == 1 ? api::workspace::versions::WorkspaceVersionKind::Snapshot
                          : api::workspace::versions::WorkspaceVersionKind::Change,
              {G(3), effects::storage::files::testing::encrypted(6)},
              bindings}});
    }
    // The download is given bytes, not the struct, so its reading of the body runs in these tests
    // as well.
    const auto text =
        api::json::Codec<api::workspace::versions::GetWorkspaceVersionsResponse>::write(body)
            .dump();
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

// An answer that carries no HTTP status at all, unlike the 500 and 404 replies, which arrive as
// `Ok` with a status.
const effects::http::HttpResult offline{
    effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}};

// Drives one download; `step` answers the single request of each step.
class DownloadDriver {
  public:
    // The lambda runs at once, while the arguments it captures by reference are still alive, and
    // hands a complete request to the other constructor. The download is thus started in one place
    // only.
    explicit DownloadDriver(std::uint32_t target_cursor,
                            workspace_versions_download::StoredUploads uploads = {},
                            bool waits_out_passing_faults = false)
        : DownloadDriver([&] {
              auto request = inputs(target_cursor);
              request.uploads = std::move(uploads);
              request.waits_out_passing_faults = waits_out_passing_faults;
              return request;
          }()) {}

    // Starting yields a state and its first command. The state waits in `download_`, while the
    // probe holds the command's requests until a test answers them.
    explicit DownloadDriver(workspace_versions_download::DownloadStartInputs request) {
        auto started = WorkspaceVersionsDownload::start_from_snapshot(std::move(request));
        download_.emplace(std::move(started.state));
        probe_ = std::make_unique<DownloadProbe>(std::move(started.command));
    }

    std::vector<std::string> requests() const { return model::testing::request_texts(*probe_); }

    // Moves the download one step: answers request 0, takes the event that answer produces and
    // feeds it to `update`, then puts the next command in a fresh probe. The returned texts are
    // the requests of that next command, so a test can check what follows an answer in the same
    // line. An empty list means nothing more is asked.
    template <class Response>
    std::vector<std::string> answer(Response response) {
        EXPECT_TRUE(probe_->answer(0, std::move(response)));
        // `at(0)` throws if the answer produced no event, which ends the test there instead of
        // reading past an empty list.
        auto event = probe_->take_events().at(0);
        auto outcome = WorkspaceVersionsDownload::update(std::move(*download_), std::move(event));
        // An optional stays engaged after its value is moved out, and `awaits_server` and
        // `refused_by_disk` ask whether it holds one. Without the reset they would read a
        // moved-from state once the download has finished.
        download_.reset();
        // Arm 0 goes on with a new state and command; arm 1 has finished and carries the
        // completion. The finishing command gets a probe too, so `requests` still works after the
        // end.
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            download_.emplace(std::move(kept->state));
            probe_ = std::make_unique<DownloadProbe>(std::move(kept->command));
        } else {
            auto& finished = orvella::get<1>(outcome.arm);
            completion_.emplace(std::move(finished.transition));
            probe_ = std::make_unique<DownloadProbe>(std::move(finished.command));
        }
        return requests();
    }

    // The apply request of the applying phase.
    const effects::document::ApplyVersionsRequest& apply_request() const {
        // The reference points into the current probe, which the next `answer` replaces, so it
        // must not be kept across one.
        return orvella::get<effects::document::ApplyVersionsRequest>(
            probe_->request<effects::document::DocumentRequest>(0).value);
    }

    // Answers the apply request with the document runtime's update.
    std::vector<std::string> applied(
        Variant<effects::document::RemoteUpdate, effects::document::DocumentRuntimeError> result) {
        // The trace and the number of versions are copied out before `answer` destroys the probe
        // that holds the request. The response is built with the request's own trace.
        const auto& request = apply_request();
        trace_ = request.trace;
        versions_applied_ = request.versions.size();
        return answer(effects::document::DocumentResponse{
            effects::document::ApplyVersionsResponse{request.trace, std::move(result)}});
    }

    // Gives one text for three situations: the phase while the download runs, "failed: " with the
    // failure's text, or "downloaded". Completion index 1 is the failure and index 0 the
    // materials.
    std::string state() const {
        if (!completion_) {
            return to_string(*download_);
        }
        if (const auto* failure = orvella::get_if<1>(&*completion_)) {
            return "failed: " + to_string(*failure);
        }
        return "downloaded";
    }
    // Valid only after a successful end, since it reads the completion without a check. Tests
    // therefore assert the state is "downloaded" first, with `ASSERT_EQ` so that they stop if it
    // is not.
    const DownloadedMaterials& materials() const { return orvella::get<0>(*completion_); }
    const effects::document::DocumentTrace& trace() const { return *trace_; }
    bool awaits_server() const { return download_ && download_->awaits_server(); }
    // A finished download reports no refusal, because its state is gone by then.
    std::optional<effects::storage::StorageFailureKind> refused_by_disk() const {
        return download_ ? download_->refused_by_disk() : std::nullopt;
    }
    std::size_t versions_applied() const { return versions_applied_; }

  private:
    // Between two calls exactly one of `download_` and `completion_` is set: the first from the
    // constructor on, the second once `update` returns its finished arm.
    std::optional<WorkspaceVersionsDownload> download_;
    std::optional<WorkspaceVersionsDownload::Completion> completion_;
    std::unique_ptr<DownloadProbe> probe_;
    // Set by `applied` alone, so `trace` may be read only in a test that answered an apply
    // request.
    std::optional<effects::document::DocumentTrace> trace_;
    std::size_t versions_applied_ = 0;
};

// The runtime's answer to an apply request. `with_pending` decides whether the download has a
// pending upload to write after the ring and the accepted workspace. The heads "pushed" and
// "local" differ so that a test can tell which of them ended up in the accepted record and which
// in the upload.
effects::document::RemoteUpdate remote_update(bool with_pending) {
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

const StorageResponse written{StorageResponse::Written{}};
// Names no failure kind; the test of refused writes passes one explicitly.
const StorageResponse disk_full{StorageResponse::Error{"disk full"}};

TEST(WorkspaceVersionsDownload,
     PagesToTheTargetAppliesThenWritesTheRingBeforeTheAcceptedWorkspace) {
    DownloadDriver driver(3);
    // The first request has no `afterCursor`, as no version has been received yet.
    EXPECT_THAT(driver.requests(), ElementsAre("GET v2/workspace/versions?ringGeneration=3"));
    EXPECT_EQ(driver.state(), "pulling versions (ring=v3)");
    // The page ends at cursor 2, short of the target 3, so the next page is asked for after 2.
    EXPECT_THAT(driver.answer(page({1, 2})),
                ElementsAre("GET v2/workspace/versions?ringGeneration=3&afterCursor=2"));
    // Cursor 3 reaches the target, so paging stops and the single request is now the one to the
    // document runtime.
    EXPECT_THAT(driver.answer(page({3})), ElementsAre("document"));
    EXPECT_EQ(driver.state(), "applying versions (ring=v3)");
    EXPECT_THAT(driver.applied(remote_update(false)),
                ElementsAre("write " + download_workspace + "/v3/ring.toml"));
    // Versions 1 and 2 of the first page and 3 of the second go to the runtime in one request.
    EXPECT_EQ(driver.versions_applied(), 3U);
    EXPECT_EQ(driver.state(), "persisting accepted workspace (snapshot ring=v3, manifest ring=v3)");
    // The accepted workspace is asked for only after the ring write was answered, which is the
    // order the test is there to hold.
    EXPECT_THAT(driver.answer(written),
                ElementsAre("write " + download_workspace + "/accepted.workspace"));
    // The runtime returned no pending upload and none was carried in, so the accepted workspace is
    // the last write.
    EXPECT_THAT(driver.answer(written), ::testing::IsEmpty());
    ASSERT_EQ(driver.state(), "downloaded");
    const auto& materials = driver.materials();
    EXPECT_EQ(materials.cursor, 3U);
    EXPECT_EQ(materials.ring, ring_of(3));
    EXPECT_EQ(materials.accepted.manifest.cursor.value(), 3U);
    EXPECT_EQ(materials.accepted.heads, (effects::document::DocumentHeads{{"pushed"}}));
    // The runtime's pushed heads are handed on twice, in the accepted record and as the last
    // pushed heads, and the two must agree.
    EXPECT_EQ(materials.last_pushed_heads, (effects::document::DocumentHeads{{"pushed"}}));
    EXPECT_FALSE(materials.pending_upload.has_value());
}

TEST(WorkspaceVersionsDownload, UnsentLocalChangesAreStoredAsANewPendingUploadLast) {
    DownloadDriver driver(1);
    driver.answer(page({1}));
    driver.applied(remote_update(true));
    driver.answer(written);
    // This answers the accepted write, the second one; the pending upload follows as the third.
    EXPECT_THAT(driver.answer(written),
                ElementsAre("write " + download_workspace + "/v3/pending.upload"));
    EXPECT_THAT(driver.state(),
                ::testing::StartsWith("storing rewritten pending upload (ring=v3, "));
    driver.answer(written);
    ASSERT_EQ(driver.state(), "downloaded");
    const auto& upload = *driver.materials().pending_upload;
    EXPECT_EQ(upload.metadata.phase, effects::document::WorkspaceUploadPhase::Pending);
    // The new upload is based on the cursor this download reached, here 1, and carries the local
    // heads instead of the pushed ones.
    EXPECT_EQ(upload.metadata.basis.cursor.value(), 1U);
    EXPECT_EQ(upload.metadata.heads, (effects::document::DocumentHeads{{"local"}}));
}

// The rewritten pending upload names what this device's unsent upload changed of the bindings
// it accepted last, and the server's bindings for every other picture: a picture set here while
// its upload was still on its way is still named in the version pushed after the pull.
TEST(WorkspaceVersionsDownload, TheRewrittenPendingUploadKeepsTheUnsentPictureChanges) {
    // Fixed ids that differ in their last digit alone, so the sort order by document id is known
    // in advance. The character has to be a hexadecimal digit for the id to parse.
    const auto document = [](char digit) {
        return api::id::WorkspaceAssetDocumentId::from_str("0a000000-0000-4000-8000-00000000000" +
                                                           std::string(1, digit))
            .value();
    };
    const auto asset = [](char digit) {
        return api::id::WorkspaceAssetPublicId::from_str("0b000000-0000-4000-8000-00000000000" +
                                                         std::string(1, digit))
            .value();
    };
    // Takes the document first and the asset second, the reverse of the struct's order:
    // `bound('1', 'a')` is document 1 showing asset a.
    const auto bound = [&](char to, char from) {
        return api::workspace::asset::WorkspaceAssetBinding{asset(from), document(to)};
    };
    struct Case {
        const char* name;
        Bindings accepted;
        std::optional<Bindings> unsent;
        Bindings server;
        Bindings rewritten;
    };
    // Digits are documents and letters are assets. In "removed here" document 1 was accepted and
    // is still on the server, but the unsent list lacks it, so only document 2 is left. In
    // "changed here and on the server" both sides replaced a, the device with c and the server
    // with b, and the device's c wins.
    const Case cases[] = {
        {"set here, the server binds another",
         {},
         Bindings{bound('1', 'a')},
         {bound('2', 'b')},
         {bound('1', 'a'), bound('2', 'b')}},
        {"changed here and on the server",
         {bound('1', 'a')},
         Bindings{bound('1', 'c')},
         {bound('1', 'b')},
         {bound('1', 'c')}},
        {"changed on the server only",
         {bound('1', 'a')},
         Bindings{bound('1', 'a')},
         {bound('1', 'b')},
         {bound('1', 'b')}},
        {"removed here",
         {bound('1', 'a'), bound('2', 'b')},
         Bindings{bound('2', 'b')},
         {bound('1', 'a'), bound('2', 'b')},
         {bound('2', 'b')}},
        {"no upload to keep",
         {bound('1', 'a')},
         std::nullopt,
         {bound('2', 'b')},
         {bound('2', 'b')}},
    };
    for (const auto& entry : cases) {
        // The accepted and unsent lists enter through the start context, the server's list through
        // the page below, so the merge sees three separate sources.
        auto request = inputs(1);
        request.context.accepted_asset_bindings = entry.accepted;
        request.context.unsent_asset_bindings = entry.unsent;
        DownloadDriver driver(std::move(request));
        driver.answer(page({1}, entry.server));
        driver.applied(remote_update(true));
        // Three writes are answered in turn: the ring file, the accepted workspace and the pending
        // upload.
        driver.answer(written);
        driver.answer(written);
        driver.answer(written);
        ASSERT_EQ(driver.state(), "downloaded") << entry.name;
        const auto& materials = driver.materials();
        // The accepted record takes the server's list as it came. The device's changes belong in
        // the pending upload alone, as the server has not accepted them yet.
        EXPECT_EQ(materials.accepted.manifest.asset_bindings, entry.server) << entry.name;
        ASSERT_TRUE(materials.pending_upload.has_value()) << entry.name;
        // In "no upload to keep" the runtime still returns a pending upload, but with no unsent
        // list to compare, its bindings are simply the server's.
        EXPECT_EQ(materials.pending_upload->metadata.asset_bindings, entry.rewritten) << entry.name;
    }
}

// The device's stored uploads go to the document runtime with the versions, so the rewritten
// pending upload holds what the server lacks of them; the carried in-flight upload is removed
// last, once that is stored, so it is not pushed again beside it.
TEST(WorkspaceVersionsDownload, TheStoredUploadsAreAppliedWithTheVersions) {
    // Each call generates its own operation id, so the two uploads differ in more than their phase
    // and the comparisons below would fail if they were swapped.
    const auto upload = [](effects::document::WorkspaceUploadPhase phase) {
        return effects::document::WorkspaceUpload{effects::storage::files::testing::encrypted(9),
                                                  {phase,
                                                   api::id::WorkspaceVersionOperationId::generate(),
                                                   {G(3), api::workspace::versions::Cursor(1)},
                                                   G(3),
                                                   {},
                                                   {}}};
    };
    const auto pending = upload(effects::document::WorkspaceUploadPhase::Pending);
    const auto inflight = upload(effects::document::WorkspaceUploadPhase::Inflight);
    DownloadDriver driver(1, {pending, inflight});
    driver.answer(page({1}));
    // Checked before `applied`, since answering the request replaces the probe that holds it.
    EXPECT_EQ(driver.apply_request().pending_upload, pending);
    EXPECT_EQ(driver.apply_request().inflight_upload, inflight);
    driver.applied(remote_update(true));
    // The ring and accepted writes are answered here; the answer in the next check is for the
    // pending upload, and only then may the in-flight file be deleted. Deleting it earlier would
    // leave a moment in which its changes are in neither file.
    driver.answer(written);
    driver.answer(written);
    EXPECT_THAT(driver.answer(written),
                ElementsAre("delete " + download_workspace + "/v3/inflight.upload"));
    EXPECT_EQ(driver.state(), "removing carried inflight upload (ring=v3)");
    EXPECT_THAT(driver.answer(StorageResponse{StorageResponse::Deleted{}}), ::testing::IsEmpty());
    EXPECT_EQ(driver.state(), "downloaded");

    // With no stored uploads both fields stay absent, so the runtime is not handed an empty upload
    // in their place.
    DownloadDriver without(1);
    without.answer(page({1}));
    EXPECT_FALSE(without.apply_request().pending_upload.has_value());
    EXPECT_FALSE(without.apply_request().inflight_upload.has_value());
}

// A change the document runtime could not open is in no file the download writes: the accepted
// record names it, past it, with the asset bindings of the last version that opened.
TEST(WorkspaceVersionsDownload, AChangeThatDidNotOpenIsNamedAndItsBindingsAreNotTaken) {
    // Each call makes new ids, so a binding taken from the wrong version cannot equal `opened` by
    // chance.
    const auto binding = [] {
        return api::workspace::asset::WorkspaceAssetBinding{
            api::id::WorkspaceAssetPublicId::generate(),
            api::id::WorkspaceAssetDocumentId::generate()};
    };
    const std::vector<api::workspace::asset::WorkspaceAssetBinding> opened{binding()};
    api::workspace::versions::GetWorkspaceVersionsResponse body;
    // The body is built by hand because `page` gives all versions the same bindings, while here
    // version 2 must differ from version 3 for the test to show whose bindings were taken.
    for (const std::uint32_t cursor : {1U, 2U, 3U}) {
        body.versions.push_back(
            {api::workspace::versions::Cursor(cursor),
             {cursor == 1 ? api::workspace::versions::WorkspaceVersionKind::Snapshot
                          : api::workspace::versions::WorkspaceVersionKind::Change,
              {G(3), effects::storage::files::testing::encrypted(6)},
              cursor == 2 ? opened : std::vector{binding()}}});
    }
    const auto text =
        api::json::Codec<api::workspace::versions::GetWorkspaceVersionsResponse>::write(body)
            .dump();
    log::testing::RecordCapture capture("info");
    DownloadDriver driver(3);
    driver.answer(effects::http::HttpResult{
        effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}});
    auto update = remote_update(false);
    // The runtime reports cursor 3 as passed over, which leaves version 2 as the last one that
    // opened.
    update.unreadable_versions = {api::workspace::versions::Cursor(3)};
    driver.applied(std::move(update));
    driver.answer(written);
    driver.answer(written);
    ASSERT_EQ(driver.state(), "downloaded");
    const auto& accepted = driver.materials().accepted;
    // The cursor and the bindings part ways here: the cursor moves on to 3, so version 3 is not
    // pulled again, while the bindings stay those of version 2.
    EXPECT_EQ(accepted.manifest.cursor.value(), 3U);
    EXPECT_EQ(accepted.manifest.asset_bindings, opened);
    EXPECT_THAT(accepted.unreadable_versions, ElementsAre(api::workspace::versions::Cursor(3)));
    // Writes the record to its payload and reads it back, so the list of unreadable versions has
    // to survive in the stored form and not just in memory.
    const auto read_back = effects::storage::files::accepted::AcceptedWorkspaceRecord::from_payload(
        *accepted.to_payload());
    ASSERT_TRUE(read_back);
    EXPECT_EQ(*read_back, accepted);
    const auto warnings = capture.records(log::Level::warn);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_THAT(warnings[0].message, ::testing::StartsWith("workspace version kept out"));
    EXPECT_THAT(::testing::PrintToString(warnings[0]), ::testing::HasSubstr("\"cursor\", \"3\""));
}

// The page of `page`, with the payload of each version at a damaged cursor replaced by a text
// that is no age file in its listed form: "AAAA" decodes to three bytes.
effects::http::HttpResult page_with_damaged(std::vector<std::uint32_t> cursors,
                                            const std::vector<std::uint32_t>& damaged,
                                            const Bindings& bindings = {}) {
    // Starts from a valid page and edits the JSON text, so the damaged payload is the only thing
    // that differs from what `page` serves.
    const auto served = page(std::move(cursors), bindings);
    // Refers into `served`, which must therefore live until the body is parsed.
    const auto& body = orvella::get<effects::http::HttpResult::Ok>(served.value).response.body;
    auto listing = nlohmann::json::parse(body.begin(), body.end());
    for (auto& version : listing["versions"]) {
        if (std::ranges::find(damaged, version["cursor"].get<std::uint32_t>()) != damaged.end()) {
            version["version"]["payload"]["encryptedPayload"] = "AAAA";
        }
    }
    const auto text = listing.dump();
    return {effects::http::HttpResult::Ok{{200, {}, {text.begin(), text.end()}}}};
}

// A change whose payload is no age file is kept out as one that does not open: never handed to
// the runtime, named in the accepted record in the server's order beside those the runtime passed
// over, the cursor past it, on the page's end as anywhere.
TEST(WorkspaceVersionsDownload, AChangeWhosePayloadIsNoAgeFileIsKeptOutAndTheOthersApply) {
    using api::workspace::versions::Cursor;
    const Bindings bindings{{api::id::WorkspaceAssetPublicId::generate(),
                             api::id::WorkspaceAssetDocumentId::generate()}};
    struct Case {
        const char* name;
        // Cursors page by page. The last cursor of the last page is also the download's target, so
        // a row needs no separate target.
        std::vector<std::vector<std::uint32_t>> pages;
        std::vector<std::uint32_t> damaged;
        // What the runtime answers as passed over.
        std::vector<std::uint32_t> passed_over;
        std::vector<std::uint32_t> kept_out;
    };
    // In "a whole page" the page {3, 4} gives the runtime nothing, yet the cursor still moves to 4
    // and the page with 5 is asked for. In "last of all" the damaged cursor 4 is itself the target
    // and still ends the paging. In the last row the page check finds 2 and 5 and the runtime
    // reports 3, and the record must list 2, 3, 5 rather than 2, 5, 3.
    const Case cases[] = {
        {"between two pages", {{1, 2, 3}, {4, 5}}, {3}, {}, {3}},
        {"last of all", {{1, 2}, {3, 4}}, {4}, {}, {4}},
        {"a whole page", {{1, 2}, {3, 4}, {5}}, {3, 4}, {}, {3, 4}},
        {"beside one that did not open", {{1, 2, 3, 4, 5}}, {2, 5}, {3}, {2, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log::testing::RecordCapture capture("info");
        DownloadDriver driver(c.pages.back().back());
        std::vector<std::uint32_t> listed;
        for (const auto& cursors : c.pages) {
            driver.answer(page_with_damaged(cursors, c.damaged, bindings));
            listed.insert(listed.end(), cursors.begin(), cursors.end());
        }
        // Holds only if every page was taken and the target reached, damaged versions included.
        ASSERT_EQ(driver.state(), "applying versions (ring=v3)");
        std::vector<std::uint32_t> handed;
        for (const auto& version : driver.apply_request().versions) {
            handed.push_back(version.cursor.value());
        }
        std::vector<std::uint32_t> readable;
        // What the runtime should get is the listed cursors without the damaged ones, in the same
        // order. For the first row that is 1, 2, 4, 5.
        std::ranges::copy_if(listed, std::back_inserter(readable), [&](std::uint32_t cursor) {
            return std::ranges::find(c.damaged, cursor) == c.damaged.end();
        });
        EXPECT_EQ(handed, readable);
        auto update = remote_update(false);
        for (const auto cursor : c.passed_over) {
            update.unreadable_versions.push_back(Cursor(cursor));
        }
        driver.applied(std::move(update));
        driver.answer(written);
        driver.answer(written);
        ASSERT_EQ(driver.state(), "downloaded");
        const auto& accepted = driver.materials().accepted;
        // The accepted cursor is the last one listed, even where that version was kept out.
        EXPECT_EQ(accepted.manifest.cursor.value(), listed.back());
        std::vector<std::uint32_t> kept_out;
        for (const auto& cursor : accepted.unreadable_versions) {
            kept_out.push_back(cursor.value());
        }
        EXPECT_EQ(kept_out, c.kept_out);
        const auto warnings = capture.records(log::Level::warn);
        // One warning for each version kept out, whether the page check or the runtime refused it.
        ASSERT_EQ(warnings.size(), c.kept_out.size());
        // The warnings about damaged payloads come first, as they are found before the runtime
        // answers, so `damaged` and `warnings` share an index. In the last row, indexes 0 and 1
        // are cursors 2 and 5, and the remaining warning belongs to the runtime's cursor 3.
        for (std::size_t i = 0; i < c.damaged.size(); ++i) {
            EXPECT_EQ(warnings[i].message,
                      "workspace version kept out: its payload is not an age file");
            EXPECT_THAT(::testing::PrintToString(warnings[i]),
                        ::testing::HasSubstr("\"cursor\", \"" + std::to_string(c.damaged[i])));
            EXPECT_THAT(::testing::PrintToString(warnings[i]),
                        ::testing::HasSubstr("\"ring_generation\", \"3\""));
        }
    }
}

TEST(WorkspaceVersionsDownload, EachFailureEndsTheDownloadWithItsText) {
    struct Case {
        const char* name;
        // Plays the answers that lead to the failure on a new driver; the last one must end the
        // download.
        std::function<void(DownloadDriver&)> steps;
        std::string state;
    };
    // The "apply refused" steps capture this by reference, so it has to outlive the loop that runs
    // them.
    const auto apply_error = effects::document::DocumentRuntimeError{
        effects::document::DocumentRuntimeError::Decrypt{"bad key"}};
    const Case cases[] = {
        {"lost connection", [](DownloadDriver& d) { d.answer(offline); },
         "failed: pull versions transient server answer: "},
        {"server error",
         [](DownloadDriver& d) {
             // A 500 may pass, so it gets the transient text, while the 404 below gets the cloud
             // error text. The failure text is thus what tells the two kinds apart.
             d.answer(effects::http::HttpResult{effects::http::HttpResult::Ok{{500, {}, {}}}});
         },
         "failed: pull versions transient server answer: "},
        {"refused",
         [](DownloadDriver& d) {
             d.answer(effects::http::HttpResult{effects::http::HttpResult::Ok{{404, {}, {}}}});
         },
         "failed: pull versions cloud error: "},
        // Older answers served again: the lane retries them as any passing answer.
        {"empty page", [](DownloadDriver& d) { d.answer(page({})); },
         "failed: pull versions transient server answer: "},
        {"cursor not advanced",
         [](DownloadDriver& d) {
             d.answer(page({1, 2}));
             // This page was asked for after cursor 2 and ends at 2 again. Taking it would ask for
             // the same page without end.
             d.answer(page({2}));
         },
         "failed: pull versions transient server answer: "},
        {"apply refused",
         [&](DownloadDriver& d) {
             d.answer(page({1, 2, 3}));
             d.applied(apply_error);
         },
         "failed: apply versions ("},
        // The versions after it build on it.
        {"snapshot no age file",
         [](DownloadDriver& d) {
             // The page ends at 2 and the target is 3, so the download fails on the page itself,
             // without asking for the next one or sending an apply request. A damaged change would
             // only be kept out.
             d.answer(page_with_damaged({1, 2}, {1}));
         },
         "failed: apply versions ("},

        {"ring write",
         [](DownloadDriver& d) {
             d.answer(page({1, 2, 3}));
             // The update holds a pending upload in all three write failures, so the steps differ
             // just in how many writes succeed before the disk refuses: none, one or two.
             d.applied(remote_update(true));
             d.answer(disk_full);
         },
         "failed: ring file write failed: disk full"},
        {"accepted write",
         [](DownloadDriver& d) {
             d.answer(page({1, 2, 3}));
             d.applied(remote_update(true));
             d.answer(written);
             d.answer(disk_full);
         },
         "failed: accepted workspace write failed: disk full"},
        {"pending write",
         [](DownloadDriver& d) {
             d.answer(page({1, 2, 3}));
             d.applied(remote_update(true));
             d.answer(written);
             d.answer(written);
             d.answer(disk_full);
         },
         "failed: pending upload write failed: disk full"},
    };
    for (const auto& entry : cases) {
        log::testing::RecordCapture capture("info");
        DownloadDriver driver(3);
        entry.steps(driver);
        // Compares the start of the text only, as several failures go on with details such as the
        // trace or the server's answer.
        EXPECT_THAT(driver.state(), ::testing::StartsWith(entry.state)) << entry.name;
        // Exactly one error record for a failed download, whichever phase it failed in.
        EXPECT_THAT(capture.messages(log::Level::error),
                    ElementsAre("workspace versions download failed"))
            << entry.name;
        // The trace is known only once the test runs, so the full text cannot stand in the table.
        // This is also the one apply failure here that went through `applied` and so has a trace
        // to read.
        if (std::string(entry.name) == "apply refused") {
            EXPECT_EQ(driver.state(), "failed: apply versions (" +
                                          effects::document::to_string(driver.trace()) +
                                          "): Decrypt(\"bad key\")");
        }
    }
}

// An answer with an empty body, for the cases where the status and headers alone decide.
effects::http::HttpResult reply(std::uint16_t status,
                                std::vector<effects::http::HttpHeader> headers) {
    return {effects::http::HttpResult::Ok{{status, std::move(headers), {}}}};
}

// The first open of a device has no lane to retry it: it waits each transient answer out on the
// back-off and asks for the page it was refused again, keeping the pages it has.
TEST(WorkspaceVersionsDownload, AFirstOpenWaitsOutTransientAnswersForTheSamePage) {
    struct Fault {
        const char* name;
        effects::http::HttpResult answer;
        // The wait in seconds: exact for a Retry-After, else jittered below it.
        std::uint64_t seconds;
        bool exact;
    };
    // The rows share one driver and their order matters, as the back-off grows with each refused
    // answer in a row: 1, 2, then 8 and 16 seconds. The `Retry-After` of 20 stands in for the
    // third wait but still counts as a step, which is why 8 follows and not 4. The sixth step
    // would be 32 and is held at 30, as is the one after it.
    const Fault faults[] = {
        {"lost connection", offline, 1, false},
        {"500", reply(500, {}), 2, false},
        {"503 with Retry-After", reply(503, {{"Retry-After", "20"}}), 20, true},
        {"429", reply(429, {}), 8, false},
        {"unreadable page", {effects::http::HttpResult::Ok{{200, {}, {'{', '"', 'v'}}}}, 16, false},
        {"the first page served again", page({1, 2}), 30, false},
        {"no versions", page({}), 30, false},
    };
    const std::string second_page = "GET v2/workspace/versions?ringGeneration=3&afterCursor=2";
    DownloadDriver driver(3, {}, true);
    // One good page first, so the waits happen in the middle of the paging and the test can see
    // that this page is kept.
    EXPECT_THAT(driver.answer(page({1, 2})), ElementsAre(second_page));
    for (const auto& fault : faults) {
        const auto waited = driver.answer(fault.answer);
        ASSERT_EQ(waited.size(), 1U) << fault.name;
        ASSERT_TRUE(waited[0].starts_with("timer ")) << fault.name << ": " << waited[0];
        // Drops the six characters of "timer " and leaves the wait in nanoseconds.
        const auto nanos = std::stoull(waited[0].substr(6));
        const auto scheduled = fault.seconds * 1'000'000'000ULL;
        EXPECT_LE(nanos, scheduled) << fault.name;
        // A jittered wait lies between half and all of its step, so the 8 second row accepts 4 to
        // 8 seconds. With `Retry-After` both bounds are the same and the wait must be exactly 20
        // seconds.
        EXPECT_GE(nanos, fault.exact ? scheduled : scheduled / 2) << fault.name;
        EXPECT_TRUE(driver.awaits_server()) << fault.name;
        EXPECT_EQ(driver.state(), "pulling versions (ring=v3)") << fault.name;
        // When the timer fires, the same page is asked for again, after cursor 2 and not from the
        // start.
        EXPECT_THAT(driver.answer(effects::time::TimeResponse{
                        effects::time::TimeResponse::DurationElapsed{{1}}}),
                    ElementsAre(second_page))
            << fault.name;
        // Asking again does not end the waiting; the flag is still set while the repeated request
        // is on its way.
        EXPECT_TRUE(driver.awaits_server()) << fault.name << ": until a page is answered";
    }
    EXPECT_THAT(driver.answer(page({3})), ElementsAre("document"));
    // The flag is cleared once the page that was refused is finally taken.
    EXPECT_FALSE(driver.awaits_server());
    driver.applied(remote_update(false));
    // Three versions and not five: the repeated page {1, 2} among the rows was refused whole, so
    // its versions were not added a second time.
    EXPECT_EQ(driver.versions_applied(), 3U);
}

// Waiting is for passing answers only. A 404 ends the download at once even with the waiting flag
// set.
TEST(WorkspaceVersionsDownload, AFirstOpenStillEndsOnAFinalAnswer) {
    DownloadDriver driver(3, {}, true);
    driver.answer(reply(404, {}));
    EXPECT_THAT(driver.state(), ::testing::StartsWith("failed: pull versions cloud error: "));
}

// The first open keeps what it applied while the disk refuses one of its writes, full or not
// writable: the same file is written again each time the refused-write timer fires, never
// before, and the download goes on from there as if the disk had taken it at once.
TEST(WorkspaceVersionsDownload, AFirstOpenWritesARefusedFileAgainOnTheTimer) {
    using effects::storage::StorageFailureKind;
    struct Case {
        const char* name;
        // The writes the disk takes before it refuses one.
        int taken;
        std::string file;
    };
    const Case cases[] = {
        {"ring file", 0, "/v3/ring.toml"},
        {"accepted workspace", 1, "/accepted.workspace"},
        {"pending upload", 2, "/v3/pending.upload"},
    };
    const effects::time::TimeResponse elapsed{effects::time::TimeResponse::DurationElapsed{{1}}};
    for (const auto& entry : cases) {
        for (const auto kind : {StorageFailureKind::DiskFull, StorageFailureKind::NotWritable}) {
            SCOPED_TRACE(std::string(entry.name) + ", " + std::string(to_string(kind)));
            log::testing::RecordCapture capture("info");
            DownloadDriver driver(1, {}, true);
            driver.answer(page({1}));
            // A pending upload is included so that all three writes take place and each can be the
            // refused one.
            driver.applied(remote_update(true));
            for (int taken = 0; taken < entry.taken; ++taken) {
                driver.answer(written);
            }
            const auto write = "write " + download_workspace + entry.file;
            ASSERT_THAT(driver.requests(), ElementsAre(write));
            // Kept to check that a refusal leaves the download in the same phase.
            const auto phase = driver.state();
            // Two rounds show that a second refusal sets the timer again and that the wait stays
            // at 5 seconds, unlike the growing back-off for server answers.
            for (int round = 0; round < 2; ++round) {
                EXPECT_THAT(driver.answer(StorageResponse{StorageResponse::Error{"refused", kind}}),
                            ElementsAre("timer 5000000000"));
                EXPECT_EQ(driver.refused_by_disk(), kind);
                EXPECT_EQ(driver.state(), phase);
                // The timer's answer brings back the very same write, so the ring and versions
                // already applied are not pulled or applied anew.
                EXPECT_THAT(driver.answer(elapsed), ElementsAre(write));
            }
            driver.answer(written);
            // The refusal is forgotten as soon as the disk takes the file. For the pending upload
            // this write also ends the download, and the driver then reports none.
            EXPECT_EQ(driver.refused_by_disk(), std::nullopt);
            // Answers the writes that are left: two after the ring file, one after the accepted
            // workspace, none after the pending upload. The check for open requests ends the loop
            // if the download stops without finishing, so the assertion below reports it.
            while (driver.state() != "downloaded" && !driver.requests().empty()) {
                driver.answer(written);
            }
            ASSERT_EQ(driver.state(), "downloaded");
            EXPECT_TRUE(driver.materials().pending_upload.has_value());
            // A refusal that is waited out is not a failed download, so no error is logged.
            EXPECT_THAT(capture.messages(log::Level::error), ::testing::IsEmpty());
        }
    }
}

TEST(WorkspaceVersionsDownload, AnEventOfAnotherPhaseIsRefused) {
    log::testing::RecordCapture capture("info");
    // Calls the download directly, because the driver can only produce events that answer the
    // request now open. Here a storage event has to arrive while a page is awaited.
    auto started = WorkspaceVersionsDownload::start_from_snapshot(inputs(3));
    auto outcome = WorkspaceVersionsDownload::update(
        std::move(started.state),
        {WorkspaceVersionsDownloadEvent::AcceptedWorkspaceWritten{
            {effects::storage::response::StorageWriteResponse::Written{}}}});
    // The event changes nothing: the download goes on in the phase it was in, and the only trace
    // is a warning.
    ASSERT_TRUE(outcome.is_continuing());
    EXPECT_EQ(to_string(orvella::get<0>(outcome.arm).state), "pulling versions (ring=v3)");
    // The whole message is compared, which also holds the event's content to its redacted form in
    // the log.
    EXPECT_THAT(
        capture.messages(log::Level::warn),
        ElementsAre("workspace versions download event accepted workspace written: "
                    "AcceptedWorkspace([REDACTED]) but phase is pulling versions (ring=v3), "
                    "ignoring event"));
}

}  // namespace
}  // namespace orvella::workspace_sync::conductor::testing
