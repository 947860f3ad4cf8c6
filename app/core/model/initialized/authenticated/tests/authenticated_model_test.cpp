// The signed-in session's kinds and their routing: logging out, revoking another client, events
// for another kind, the failed kind's refusal of a schema failure, and the download of a damaged
// stored workspace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/authenticated_fixture.hpp"
#include "app/core/model/testing/stored_workspace_samples.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::testing {
namespace {

using api::auth::authentication::ClientAuthenticationError;
using effects::http::types::CloudError;
using log::Level;
using log::testing::RecordCapture;
using logging_out::LoggingOutEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string prefix = model::testing::sample_key_prefix;
const std::string workspace = model::testing::sample_account_directory + "/workspace";

// Wraps an answer the way the session receives it, so a test can send it without going through the
// request that would have produced it.
AuthenticatedEvent logging_out(LoggingOutEvent event) {
    return {AuthenticatedEvent::LoggingOut{std::move(event)}};
}

// The five deletions answered with success, the stream not yet closed.
std::vector<AuthenticatedEvent> deletions_settled() {
    using effects::secret::SecretDeleteResponse;
    using effects::storage::response::StorageDeleteResponse;
    using effects::storage::response::StorageWriteResponse;
    std::vector<AuthenticatedEvent> events;
    events.push_back(logging_out({LoggingOutEvent::ClientTokenDeleted{
        {SecretDeleteResponse::Deleted{{prefix + ".clientToken"}}}}}));
    events.push_back(logging_out({LoggingOutEvent::ClientAccessStateDeleted{
        {SecretDeleteResponse::Deleted{{prefix + ".clientAccessState"}}}}}));
    // This answer is a server error, unlike the other four, so the tests that use the list also
    // show that a failed operation counts as settled.
    events.push_back(logging_out({LoggingOutEvent::CloudSessionDeleted{
        Unexpected(CloudError{CloudError::ServerError{"boom"}})}}));
    events.push_back(
        logging_out({LoggingOutEvent::LoggedOutMarkerStored{{StorageWriteResponse::Written{}}}}));
    events.push_back(
        logging_out({LoggingOutEvent::WorkspaceDeleted{{StorageDeleteResponse::Deleted{}}}}));
    return events;
}

// The order is part of the contract: the local secrets go first, then the server's session, the
// session file, the workspace and the stream. The stream's close is the sixth request, index 5,
// which a test further down relies on.
TEST(LoggingOut, IssuesEveryOperationInOrder) {
    Driver driver;
    EXPECT_THAT(driver.send({AuthenticatedEvent::Logout{}}),
                ElementsAre("secret delete " + prefix + ".clientToken",
                            "secret delete " + prefix + ".clientAccessState",
                            "DELETE v2/client/session", "write current-session.toml",
                            "remove " + workspace, "sse close", render, "document reset"));
    // The render goes out in the same step, while all six operations are still in progress.
    EXPECT_EQ(driver.kind(),
              "logging out: sse: in progress, token: in progress, access state: in progress, "
              "cloud session: in progress, current session: in progress, workspace: in progress");
}

// The driver's last argument leaves out the client token. One request fewer is sent, seven instead
// of eight, and the list starts with the access state. The token's operation counts as complete
// from the start, since no answer for it will ever arrive to settle it.
TEST(LoggingOut, WithoutATokenThereIsNoTokenToDelete) {
    Driver driver({true, ClientAccessState::Active, false});
    const auto requests = driver.send({AuthenticatedEvent::Logout{}});
    EXPECT_EQ(requests.front(), "secret delete " + prefix + ".clientAccessState");
    EXPECT_EQ(requests.size(), 7U);
    EXPECT_THAT(driver.kind(), ::testing::HasSubstr("token: complete"));
}

TEST(LoggingOut, SettlesOnlyOnceTheStreamIsClosedAndFailuresCountAsSettled) {
    Driver driver;
    driver.send({AuthenticatedEvent::Logout{}});
    for (auto& event : deletions_settled()) {
        // No answer causes a request or a render of its own, not even the failed one.
        EXPECT_THAT(driver.send(std::move(event)), IsEmpty());
    }
    EXPECT_FALSE(driver.finished());
    // The failure stays visible in the description with its error text, although it no longer
    // holds anything up.
    EXPECT_EQ(driver.kind(),
              "logging out: sse: in progress, token: complete, access state: complete, cloud "
              "session: failed: " +
                  effects::http::types::to_string(CloudError{CloudError::ServerError{"boom"}}) +
                  ", current session: complete, workspace: complete");

    using effects::sse::SseResponse;
    // An Opened that crosses the logout isn't the answer being waited for, so the stream stays in
    // progress.
    EXPECT_THAT(driver.send(logging_out({LoggingOutEvent::Sse{{SseResponse::Opened{}}}})),
                IsEmpty());
    EXPECT_FALSE(driver.finished());
    // With the other five settled, the close is the last one missing: it renders and ends the
    // session with LoggedOut.
    EXPECT_THAT(driver.send(logging_out({LoggingOutEvent::Sse{{SseResponse::Closed{}}}})),
                ElementsAre(render));
    ASSERT_TRUE(driver.finished());
    EXPECT_TRUE(
        orvella::holds_alternative<AuthenticatedTransition::LoggedOut>(driver.transition().value));
}

TEST(LoggingOut, ASecondLogoutStartsAgainFromTheBeginning) {
    Driver driver;
    driver.send({AuthenticatedEvent::Logout{}});
    for (auto& event : deletions_settled()) {
        driver.send(std::move(event));
    }
    // The second logout sends all eight requests again, including those for operations that had
    // already completed, and puts the token's operation back in progress.
    EXPECT_EQ(driver.send({AuthenticatedEvent::Logout{}}).size(), 8U);
    EXPECT_THAT(driver.kind(), ::testing::HasSubstr("token: in progress"));
}

TEST(LoggingOut, TheStreamAnswerReachesTheActivity) {
    Driver driver;
    driver.send({AuthenticatedEvent::Logout{}});
    // Answers the issued request itself, the sse close at index 5, instead of sending a hand-made
    // event. This covers the mapping from the effect's answer to a logging-out event, which the
    // tests above bypass.
    ASSERT_TRUE(
        driver.probe().answer(5, effects::sse::SseResponse{effects::sse::SseResponse::Closed{}}));
    auto events = driver.probe().take_events();
    ASSERT_EQ(events.size(), 1U);
    driver.send(std::move(events[0]));
    EXPECT_THAT(driver.kind(), ::testing::StartsWith("logging out: sse: complete"));
}

TEST(RevokeClient, SendsTheRevocationOnlyForAnIdentifier) {
    RecordCapture capture;
    Driver driver;
    // Text that isn't a client identifier never reaches the server: the step only renders and logs
    // a warning.
    EXPECT_THAT(driver.send({AuthenticatedEvent::RevokeClient{"not-a-client"}}),
                ElementsAre(render));
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("invalid revoke client id event ignored"));
    EXPECT_THAT(
        driver.send({AuthenticatedEvent::RevokeClient{"44444444-4444-4444-8444-444444444444"}}),
        ElementsAre("POST v2/client/revoke"));
    // The body is held as bytes, so it is turned into a string to compare it with the exact JSON.
    const auto& body = driver.probe().request<effects::http::HttpEffect>(0).request.body;
    EXPECT_EQ(std::string(body.begin(), body.end()),
              R"({"clientId":"44444444-4444-4444-8444-444444444444"})");
}

// Each case sends a reply straight to a fresh session, with no revocation issued first. An
// accepted one polls the client record and a client not found only renders, and both keep the
// session. A rejected authentication or a forbidden reply renders and ends it.
TEST(RevokeClient, TheReplyRefreshesRendersOrEndsTheSession) {
    struct Case {
        const char* name;
        effects::http::types::EmptyCloudResponse result;
        std::vector<std::string> requests;
        bool finished;
        std::optional<ClientAuthenticationError> reason;
    };
    // Empty braces for the result mean success. The last two cases both end in
    // AuthenticationRejected, but only the rejected authentication has a reason to hand on; for
    // the forbidden reply it stays empty.
    const Case cases[] = {
        {"accepted", {}, {poll}, false, std::nullopt},
        {"not found",
         Unexpected(CloudError{CloudError::NotFound{}}),
         {render},
         false,
         std::nullopt},
        {"rejected",
         Unexpected(CloudError{CloudError::AuthRejected{ClientAuthenticationError::Expired}}),
         {render},
         true,
         ClientAuthenticationError::Expired},
        {"forbidden",
         Unexpected(CloudError{CloudError::Forbidden{}}),
         {render},
         true,
         std::nullopt},
    };
    for (const auto& [name, result, requests, finished, reason] : cases) {
        SCOPED_TRACE(name);
        // A new driver for each case, since two of the replies finish the session.
        Driver driver;
        EXPECT_EQ(driver.send({AuthenticatedEvent::ClientRevoked{result}}), requests);
        ASSERT_EQ(driver.finished(), finished);
        // Only a finished driver has a transition to read.
        if (finished) {
            EXPECT_EQ(orvella::get<AuthenticatedTransition::AuthenticationRejected>(
                          driver.transition().value)
                          .reason,
                      reason);
        }
    }
}

// The session starts out active, so events for the activating, locked, failed and logging-out
// kinds, and an identity validation, all miss their kind. Each must cause no request and one
// warning.
TEST(Routing, EventsForAnotherKindAreRefusedAndChangeNothing) {
    RecordCapture capture;
    Driver active;
    EXPECT_THAT(
        active.send({AuthenticatedEvent::Activating{{activating::ActivatingEvent::Placeholder{}}}}),
        IsEmpty());
    EXPECT_THAT(active.send({AuthenticatedEvent::Locked{{locked::LockedEvent::Submit{}}}}),
                IsEmpty());
    EXPECT_THAT(active.send({AuthenticatedEvent::Failed{{failed::FailedEvent::Restart{}}}}),
                IsEmpty());
    EXPECT_THAT(active.send(logging_out({LoggingOutEvent::WorkspaceDeleted{
                    {effects::storage::response::StorageDeleteResponse::Deleted{}}}})),
                IsEmpty());
    EXPECT_THAT(active.send({AuthenticatedEvent::UnlockIdentityValidated{
                    {effects::identity::ValidateIdentityResponse::Valid{}}}}),
                IsEmpty());
    // Checked after all five events: none of them may have moved the session out of its first
    // reading state.
    EXPECT_EQ(active.kind(), active_reading);
    const std::string kind = active_reading + ", ignoring event";
    // The warnings come in the order sent. The first four name the current kind, while the
    // identity validation has a wording of its own that doesn't.
    EXPECT_THAT(
        capture.messages(Level::warn),
        ElementsAre("activating event but kind is " + kind, "locked event but kind is " + kind,
                    "failed event but kind is " + kind, "logging out event but kind is " + kind,
                    "identity validation response received outside locked activity, "
                    "ignoring event"));

    // The counterpart: with a pending access state the session is activating, so the same
    // placeholder event matches its kind and still changes nothing.
    Driver activating({true, ClientAccessState::Pending, true});
    EXPECT_THAT(activating.send(
                    {AuthenticatedEvent::Activating{{activating::ActivatingEvent::Placeholder{}}}}),
                IsEmpty());
    EXPECT_EQ(activating.kind(), "activating: activating");
}

TEST(FailedActivity, ASchemaFailureRefusesRestartAndLogout) {
    using failed::FailedActivity;
    using failed::FailedEvent;
    using failed::FailureReason;
    RecordCapture capture;
    // The first number is the stored workspace's schema, the second the one this app supports, so
    // 3 against 1 reads as needing a newer app.
    const FailureReason schema{FailureReason::UnsupportedSchema{{3}, {1}}};
    EXPECT_EQ(failed::to_string(schema),
              "workspace schema 3 requires a newer app (supported schema: 1)");
    // Neither event gets out of this state: the activity continues with its reason unchanged and
    // logs one warning for each.
    for (auto event : {FailedEvent{FailedEvent::Restart{}}, FailedEvent{FailedEvent::Logout{}}}) {
        auto outcome = FailedActivity::update(FailedActivity(schema), event);
        ASSERT_TRUE(outcome.is_continuing());
        EXPECT_EQ(orvella::get<0>(outcome.arm).state.reason(), schema);
    }
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("schema failure requires an app update, ignoring event",
                            "schema failure requires an app update, ignoring event"));

    // With an ordinary failure the same Restart ends the activity, which hands the event on as its
    // transition for the session to carry out.
    auto outcome = FailedActivity::update(FailedActivity(FailureReason::from("sync failed")),
                                          {FailedEvent::Restart{}});
    ASSERT_FALSE(outcome.is_continuing());
    EXPECT_EQ(orvella::get<1>(outcome.arm).transition, FailedEvent{FailedEvent::Restart{}});
}

// Answers the last step's request with the given text and sends the event it produced.
std::vector<std::string> answer_request(Driver& driver, const std::string& text,
                                        effects::storage::response::StorageResponse response) {
    // Finds the request by its text, so callers needn't count positions. The result is what the
    // session requests in reply to the event.
    const auto texts = driver.requests();
    const auto found = std::find(texts.begin(), texts.end(), text);
    // Expectations are used instead of assertions, because GoogleTest's ASSERT macros can't be
    // used in a function that returns a value.
    EXPECT_NE(found, texts.end()) << text;
    const auto index = static_cast<std::size_t>(found - texts.begin());
    EXPECT_TRUE(driver.probe().answer(index, std::move(response)));
    auto events = driver.probe().take_events();
    EXPECT_EQ(events.size(), 1U);
    return driver.send(std::move(events.at(0)));
}

// A stored workspace that no longer decodes stops the session with a reason that names the file
// for the log. Downloading again moves the file aside, never deletes it, and only then starts
// the workspace again, which finds nothing stored and downloads it from the server.
TEST(FailedActivity, ADamagedWorkspaceIsSetAsideAndDownloadedAgain) {
    using effects::storage::response::StorageResponse;
    using failed::FailedEvent;
    using failed::FailureReason;
    const std::string accepted = workspace + "/accepted.workspace";
    Driver driver;
    // Three bytes that don't decode as a workspace are enough to put the session in the failed
    // kind.
    answer_request(driver, read_accepted_workspace,
                   StorageResponse{StorageResponse::Found{{{0x01, 0x02, 0x03}}}});
    const auto* held =
        orvella::get_if<AuthenticatedModelKind::Failed>(&driver.model().kind().value);
    ASSERT_NE(held, nullptr);
    const auto* damaged =
        orvella::get_if<FailureReason::DamagedWorkspace>(&held->activity.reason().value);
    ASSERT_NE(damaged, nullptr);
    // The reason keeps the path of the file that failed to decode, which is what the later rename
    // works from.
    EXPECT_EQ(damaged->files, std::vector<effects::storage::path::StorageFilePath>{{accepted}});

    // The directory is listed first, because the name for the set-aside copy depends on what
    // already lies there.
    EXPECT_THAT(driver.send({AuthenticatedEvent::Failed{{FailedEvent::DownloadAgain{}}}}),
                ElementsAre("list " + workspace));
    // An earlier damaged copy keeps its name: this one takes the next.
    const std::vector<effects::storage::path::StoragePath> listed{
        {effects::storage::path::StorageFilePath{accepted}},
        {effects::storage::path::StorageFilePath{accepted + ".damaged"}}};
    // With accepted.workspace.damaged already taken, the copy becomes
    // accepted.workspace.damaged.2. The rename follows the listing without another event being
    // sent, so both requests belong to the same step.
    ASSERT_TRUE(driver.probe().answer(0, StorageResponse{StorageResponse::Listed{listed}}));
    EXPECT_THAT(driver.requests(), ElementsAre("list " + workspace, "rename " + accepted + " " +
                                                                        accepted + ".damaged.2"));
    // Only the answer to the rename resets the document and reads the workspace again; until then
    // the old file might still be in place.
    EXPECT_THAT(answer_request(driver, "rename " + accepted + " " + accepted + ".damaged.2",
                               StorageResponse{StorageResponse::Renamed{}}),
                ElementsAre("document reset", read_accepted_workspace, render));
    EXPECT_EQ(driver.kind(), active_reading);
    // Nothing stored any more: the outbox is read for the download to carry, and the workspace
    // comes from the server.
    const std::string pending = workspace + "/v2/pending.upload";
    const std::string inflight = workspace + "/v2/inflight.upload";
    // The accepted workspace is missing now, so the session reads both upload files before it
    // turns to the server.
    EXPECT_THAT(answer_request(driver, read_accepted_workspace,
                               StorageResponse{StorageResponse::NotFound{}}),
                ElementsAre("read " + pending, "read " + inflight));
    ASSERT_TRUE(driver.probe().answer(0, StorageResponse{StorageResponse::NotFound{}}));
    ASSERT_TRUE(driver.probe().answer(1, StorageResponse{StorageResponse::NotFound{}}));
    auto reads = driver.probe().take_events();
    ASSERT_EQ(reads.size(), 2U);
    // The first of the two reads causes nothing by itself. The download starts once the second is
    // answered too, when it is known what there is to carry.
    EXPECT_THAT(driver.send(std::move(reads.at(0))), IsEmpty());
    EXPECT_THAT(driver.send(std::move(reads.at(1))),
                ::testing::Contains(::testing::HasSubstr("v2/workspace")));
}

// A workspace written for another client's keys is downloaded again as a damaged one is, its
// files set aside in the order it names them.
TEST(FailedActivity, AWorkspaceOfAnotherClientsKeysIsDownloadedAgainToo) {
    using failed::FailedActivity;
    using failed::FailedEvent;
    using failed::FailureReason;
    // Two files, so that the comparison below also checks their order.
    const std::vector<effects::storage::path::StorageFilePath> files{
        {workspace + "/accepted.workspace"}, {workspace + "/v2/pending.upload"}};
    const FailureReason reason{
        FailureReason::KeyMismatch{"hydrate: Decrypt(NoMatchingKeys)", files}};
    // The pointer is null for a failure that has no files to set aside, as the last line checks
    // with a plain sync failure. That is how a reason that allows the download differs from one
    // that doesn't.
    ASSERT_NE(reason.set_aside_files(), nullptr);
    EXPECT_EQ(*reason.set_aside_files(), files);
    auto outcome = FailedActivity::update(FailedActivity(reason), {FailedEvent::DownloadAgain{}});
    ASSERT_FALSE(outcome.is_continuing());
    EXPECT_EQ(FailureReason::from("sync failed").set_aside_files(), nullptr);
}

// A stored workspace encrypted to keys this client does not hold is intact: Download Again keeps
// its files under a name that says so, beside an earlier damaged copy and never taken for one.
// Once they were named damaged.
TEST(FailedActivity, AWorkspaceOfAnotherClientsKeysIsKeptUnderANameOfItsOwn) {
    namespace stored = active::bootstrapping::testing;
    using effects::document::DocumentRuntimeError;
    using effects::storage::response::StorageResponse;
    using failed::FailedEvent;
    const std::string accepted = workspace + "/accepted.workspace";
    const std::string pending = workspace + "/v3/pending.upload";
    Driver driver;
    // This time the accepted record is a valid one, so the session goes on to four further reads,
    // answered below by their index.
    ASSERT_EQ(
        answer_request(driver, read_accepted_workspace, stored::found(stored::accepted_record()))
            .size(),
        4U);
    // The ring file and the pending upload are both found, on 3, matching the v3 directory in the
    // paths. The other two reads find nothing, so no rename is expected for them.
    ASSERT_TRUE(driver.probe().answer(0, stored::found(stored::ring_file(3))));
    ASSERT_TRUE(
        driver.probe().answer(1, stored::found(stored::upload_record_on(
                                     effects::document::WorkspaceUploadPhase::Pending, 3))));
    ASSERT_TRUE(driver.probe().answer(2, stored::missing()));
    ASSERT_TRUE(driver.probe().answer(3, stored::missing()));
    std::vector<std::string> requests;
    for (auto& read : driver.probe().take_events()) {
        // Each send overwrites the list, so what remains are the requests made after the fourth
        // and last read.
        requests = driver.send(std::move(read));
    }
    ASSERT_THAT(requests, ElementsAre("list " + workspace + "/v3/assets"));
    // The assets listed, the stored workspace is opened, and its keys are not this client's.
    ASSERT_TRUE(driver.probe().answer(0, StorageResponse{StorageResponse::Listed{}}));
    auto listed_assets = driver.probe().take_events();
    ASSERT_EQ(listed_assets.size(), 1U);
    ASSERT_THAT(driver.send(std::move(listed_assets.front())), ElementsAre("document"));
    // The answer has to carry the identifier of the request it belongs to, so it is taken from the
    // request that was issued.
    const auto& hydrate = orvella::get<effects::document::HydrateWorkspaceRequest>(
        driver.probe().request<effects::document::DocumentRequest>(0).value);
    ASSERT_TRUE(driver.probe().answer(
        0, effects::document::DocumentResponse{effects::document::HydrateWorkspaceResponse{
               hydrate.document_request_id,
               DocumentRuntimeError{DocumentRuntimeError::Decrypt{
                   "Decrypt(NoMatchingKeys)",
                   DocumentRuntimeError::DecryptReason::NoMatchingKeys}}}}));
    auto failure = driver.probe().take_events();
    ASSERT_EQ(failure.size(), 1U);
    driver.send(std::move(failure.front()));
    // The same failed kind as for a damaged file, but with KeyMismatch as its reason, and that
    // decides the name the files get.
    const auto* held =
        orvella::get_if<AuthenticatedModelKind::Failed>(&driver.model().kind().value);
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(orvella::holds_alternative<failed::FailureReason::KeyMismatch>(
        held->activity.reason().value));

    EXPECT_THAT(driver.send({AuthenticatedEvent::Failed{{FailedEvent::DownloadAgain{}}}}),
                ElementsAre("list " + workspace));
    // The listing holds an earlier .damaged copy, yet the new name is plain .other-keys with no
    // number: copies of the one sort don't use up names of the other.
    const std::vector<effects::storage::path::StoragePath> listed{
        {effects::storage::path::StorageFilePath{accepted}},
        {effects::storage::path::StorageFilePath{accepted + ".damaged"}}};
    ASSERT_TRUE(driver.probe().answer(0, StorageResponse{StorageResponse::Listed{listed}}));
    const auto kept_accepted = "rename " + accepted + " " + accepted + ".other-keys";
    EXPECT_THAT(driver.requests(), ElementsAre("list " + workspace, kept_accepted));
    // The next file's turn follows in the same step.
    ASSERT_TRUE(driver.probe().answer(1, StorageResponse{StorageResponse::Renamed{}}));
    const auto pending_directory = "list " + workspace + "/v3";
    EXPECT_THAT(driver.requests(),
                ElementsAre("list " + workspace, kept_accepted, pending_directory));
    // The pending upload lies in v3, a different directory from the accepted workspace, so it
    // needs a listing of its own before its name can be chosen.
    ASSERT_TRUE(driver.probe().answer(
        2, StorageResponse{
               StorageResponse::Listed{{{effects::storage::path::StorageFilePath{pending}}}}}));
    const auto kept_pending = "rename " + pending + " " + pending + ".other-keys";
    // Both files have been moved, accepted workspace first and pending upload second. Only the
    // last rename's answer starts the workspace again.
    EXPECT_THAT(answer_request(driver, kept_pending, StorageResponse{StorageResponse::Renamed{}}),
                ElementsAre("document reset", read_accepted_workspace, render));
}

// Only a damaged stored workspace is downloaded again: any other failure keeps its screen.
TEST(FailedActivity, OtherFailuresRefuseTheDownload) {
    using failed::FailedActivity;
    using failed::FailedEvent;
    using failed::FailureReason;
    RecordCapture capture;
    // A plain sync failure has no files to set aside, so the event is refused with a warning and
    // the activity continues, where a damaged workspace or a key mismatch would start the
    // download.
    auto outcome = FailedActivity::update(FailedActivity(FailureReason::from("sync failed")),
                                          {FailedEvent::DownloadAgain{}});
    ASSERT_TRUE(outcome.is_continuing());
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("only a damaged workspace is downloaded again, ignoring event"));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::testing
