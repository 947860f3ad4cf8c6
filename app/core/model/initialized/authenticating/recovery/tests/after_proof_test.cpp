// The recovery after the server accepted the proof: the client snapshot, the identity file and the
// stored session, none of which can be cancelled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/initialized/authenticating/recovery/tests/ceremony.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating::recovery {
namespace {

using api::client::ClientAccessState;
using effects::storage::response::StorageResponse;
using log::Level;
using model::testing::request_texts;
using testing::Ceremony;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Probe;
using testing::reply;

const auto scope = model::testing::sample_scope();
// Derived from the scope above. Constants in one file are initialized from top to bottom, so the
// scope has to stay declared first.
const std::string write_identity = "write " + scope.identity_file_path().path().value;
const std::string cannot_cancel =
    "Recover cannot be cancelled after proof submission, ignoring event";

// A ceremony whose pending client is the sample scope's client, with its proof accepted.
struct AfterProof {
    // Set before the ceremony starts, so that the client the server announces is the one in the
    // sample scope. The snapshot tests depend on this match.
    AfterProof() { ceremony.pending_client = scope.client; }

    // Drives the ceremony up to the first stage after the proof: request 0 is answered with a
    // generated identity, then the server accepts the proof with a 200. A failed ASSERT here
    // leaves only this helper and the calling test runs on, so the first failure reported is the
    // one to read.
    void reach_fetch(const std::string& typed_key) {
        ceremony.reach_identity_generation(typed_key);
        ceremony.answer(0, effects::identity::IdentityResponse{ceremony.generated_identity()});
        ceremony.answer_server(reply(200));
        ASSERT_EQ(ceremony.stage(), "fetching client");
    }

    // Encodes the snapshot as the JSON body of a 200 reply, so the response decoding is exercised
    // along with the workflow.
    void answer_snapshot(const api::client::ClientSnapshot& snapshot) {
        ceremony.answer_server(reply(200, api::json::encode(snapshot)));
    }

    void reach_identity_write() {
        reach_fetch(ceremony.key_text());
        // Active access together with the announced client is the combination that lets the
        // workflow go on to the identity file.
        answer_snapshot(model::testing::sample_snapshot(ClientAccessState::Active, scope));
        ASSERT_EQ(ceremony.stage(), "storing identity");
    }

    // Assumes the file write is request 0 of the latest step, with the render after it.
    void answer_write(StorageResponse response) { ceremony.answer(0, std::move(response)); }

    // Answers the keychain writes (each failed with `failed_secret` when given) and the time
    // request of the step that started the storing, then every file write as written.
    void settle_storing(Probe* started,
                        const std::optional<std::string>& failed_secret = std::nullopt) {
        // Answers go to the step that started the storing, as the ceremony's current probe moves
        // on with each event. The workflow is checked on every pass because an answer may complete
        // the recovery and leave no workflow to receive the next one.
        for (std::size_t index = 0; index < started->request_count() && ceremony.workflow;
             ++index) {
            if (started->is_request<effects::secret::SecretRequest>(index)) {
                const auto& store = orvella::get<effects::secret::SecretRequest::Store>(
                    started->request<effects::secret::SecretRequest>(index).value);
                // The answer names the key taken from the request itself, so each keychain item is
                // confirmed under its own key.
                effects::secret::SecretResponse answer{
                    effects::secret::SecretResponse::Stored{store.secret.key}};
                if (failed_secret) {
                    // Replaces the success for every keychain item, so no credential is stored in
                    // a failing run.
                    answer = {effects::secret::SecretResponse::StoreError{*failed_secret}};
                }
                ceremony.answer(index, answer, started);
            } else if (started->is_request<effects::time::TimeRequest>(index)) {
                // The clock is fixed to the receive time of the sample cloud file, which keeps the
                // run independent of the real time.
                ceremony.answer(index,
                                effects::time::TimeResponse{effects::time::TimeResponse::Now{
                                    model::testing::sample_cloud_file(
                                        model::testing::sample_snapshot(ClientAccessState::Active))
                                        .received_at}},
                                started);
            }
        }
        // cloud.toml, then current-session.toml once the keychain items are stored.
        while (ceremony.workflow && ceremony.probe->request_count() > 0 &&
               ceremony.probe->is_request<effects::storage::StorageRequest>(0)) {
            // Each answer may start a further step with its own write. The loop ends when the
            // workflow completes or the latest step no longer begins with a storage request.
            answer_write({StorageResponse::Written{}});
        }
    }

    Ceremony ceremony;
};

// Counts keychain writes by the prefix of their request text. A token client gives 2 and a cookie
// client gives 1, so the difference is the client token.
long secret_stores(const std::vector<std::string>& requests) {
    return std::count_if(requests.begin(), requests.end(),
                         [](const std::string& text) { return text.starts_with("secret store "); });
}

TEST(RecoveryAfterProof, AFailedFetchIsRetriedWithTheSameRequest) {
    AfterProof run;
    auto& ceremony = run.ceremony;
    run.reach_fetch(ceremony.key_text());
    const auto first = testing::body_text(*ceremony.probe);
    // Capturing starts only after the setup, so records from the earlier stages do not count.
    const log::testing::RecordCapture capture;
    ceremony.answer_server(testing::unreachable());
    EXPECT_EQ(ceremony.stage(), "failed: cloud");
    // An unreachable server is an ordinary failure for the user to retry and leaves no log record
    // at any level.
    EXPECT_THAT(capture.records(), IsEmpty());

    // The proof has been accepted by now, so a cancel is dropped with a warning and the failed
    // stage stays as it was.
    ceremony.send({RecoveryEvent::Cancel{}});
    EXPECT_EQ(ceremony.stage(), "failed: cloud");
    EXPECT_THAT(capture.messages(Level::warn), ElementsAre(cannot_cancel));

    ceremony.send({RecoveryEvent::Retry{}});
    EXPECT_EQ(ceremony.stage(), "fetching client");
    // Only the fetch is repeated. The proof is not sent again, and the retry still carries the
    // credential of the recovering client.
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre("GET v2/client", "render"));
    EXPECT_EQ(testing::authorization(*ceremony.probe), "Bearer ct_recovered");
}

TEST(RecoveryAfterProof, ASnapshotOtherThanTheAnnouncedActiveClientWritesNothingAndRestarts) {
    // Same scope except for the client id, so the third case fails on the id alone while its
    // access state is right.
    auto other_scope = scope;
    other_scope.client =
        api::id::ClientPublicId::from_str("44444444-4444-4444-8444-444444444444").value();
    struct Case {
        api::client::ClientSnapshot snapshot;
        // The expected error records. A wrong access state fails without one, while a foreign
        // client id is logged with both ids.
        std::vector<log::testing::CapturedRecord> errors;
    };
    const std::vector<Case> cases = {
        {model::testing::sample_snapshot(ClientAccessState::Joined, scope), {}},
        {model::testing::sample_snapshot(ClientAccessState::Pending, scope), {}},
        {model::testing::sample_snapshot(ClientAccessState::Active, other_scope),
         {{Level::error,
           "model::initialized::authenticating::recovery",
           "Recover client snapshot does not match the bounded pending client",
           {{"expected_client_id", api::id::to_string(scope.client)},
            {"actual_client_id", api::id::to_string(other_scope.client)}}}}},
    };
    for (const auto& [snapshot, errors] : cases) {
        AfterProof run;
        run.reach_fetch(run.ceremony.key_text());
        const log::testing::RecordCapture capture;
        run.answer_snapshot(snapshot);
        EXPECT_EQ(run.ceremony.stage(), "failed: unexpected outcome");
        // A lone render shows that no identity file write was issued for the rejected snapshot.
        EXPECT_THAT(request_texts(*run.ceremony.probe), ElementsAre("render"));
        EXPECT_EQ(capture.records(Level::error), errors);
        run.ceremony.send({RecoveryEvent::Cancel{}});
        EXPECT_EQ(run.ceremony.stage(), "failed: unexpected outcome");
        // Unlike a failed fetch, this failure is not repeated: the retry ends the workflow with
        // Restart, and the ceremony begins again from the e-mail address.
        run.ceremony.send({RecoveryEvent::Retry{}});
        ASSERT_TRUE(run.ceremony.completion.has_value());
        EXPECT_TRUE(orvella::holds_alternative<RecoveryCompletion::Restart>(
            run.ceremony.completion->value));
    }
}

TEST(RecoveryAfterProof, TheAnnouncedClientGetsTheNewIdentityFileAndAFailedWriteIsRepeated) {
    AfterProof run;
    auto& ceremony = run.ceremony;
    run.reach_identity_write();
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre(write_identity, "render"));
    // A copy and not a reference, because it is compared with the retried write after the probe
    // has moved on to later steps.
    const auto written = orvella::get<effects::storage::StorageRequest::Write>(
        ceremony.probe->request<effects::storage::StorageRequest>(0).value);
    EXPECT_EQ(written.value.bytes, ceremony.new_identity.bytes());
    // A reference into the current stage, so it is valid only until the next event replaces that
    // stage.
    const auto& storing = ceremony.current<RecoveryStage::StoringIdentity>();
    EXPECT_EQ(storing.destination.scope, scope);

    const log::testing::RecordCapture capture;
    run.answer_write({StorageResponse::Error{"disk full"}});
    // The failure text shown is the same as for failed credential storage, but the retry differs:
    // here the write is repeated, there the recovery restarts.
    EXPECT_EQ(ceremony.stage(), "failed: storage");
    ASSERT_EQ(capture.records(Level::error).size(), 1U);
    EXPECT_EQ(capture.records(Level::error).front().message, "Recover identity storage failed");
    EXPECT_THAT(capture.records(Level::error).front().fields,
                ElementsAre(log::Field("error", "disk full")));

    ceremony.send({RecoveryEvent::Cancel{}});
    EXPECT_EQ(ceremony.stage(), "failed: storage");
    ceremony.send({RecoveryEvent::Retry{}});
    EXPECT_EQ(ceremony.stage(), "storing identity");
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre(write_identity, "render"));
    // Compares the whole write, path and bytes, so the retry must reuse the identity already
    // proven to the server. A freshly generated one would not match what the server accepted.
    EXPECT_EQ(orvella::get<effects::storage::StorageRequest::Write>(
                  ceremony.probe->request<effects::storage::StorageRequest>(0).value),
              written);
}

TEST(RecoveryAfterProof, CredentialEventsWaitForTheIdentityFile) {
    AfterProof run;
    auto& ceremony = run.ceremony;
    run.reach_identity_write();
    const log::testing::RecordCapture capture;
    // Sent while the identity write is still unanswered. Were it accepted, a session could be
    // stored before the identity it belongs to.
    ceremony.send({RecoveryEvent::Store{}});
    EXPECT_EQ(ceremony.stage(), "storing identity");
    // An ignored event asks for nothing, not even a render.
    EXPECT_THAT(request_texts(*ceremony.probe), IsEmpty());
    EXPECT_THAT(
        capture.messages(Level::warn),
        ElementsAre("Recover credential storage event outside storage stage, ignoring event"));
}

TEST(RecoveryAfterProof, CompletesWithTheEmptyPassphraseAndTheKeyAsTyped) {
    AfterProof run;
    auto& ceremony = run.ceremony;
    // One space before the key and two after it. Reaching the fetch shows that the padded key
    // still opens the challenge, and the completion must return it with all three spaces.
    const auto typed = " " + ceremony.key_text() + "  ";
    run.reach_fetch(typed);
    run.answer_snapshot(model::testing::sample_snapshot(ClientAccessState::Active, scope));
    run.answer_write({StorageResponse::Written{}});
    EXPECT_EQ(ceremony.stage(), "storing security");
    EXPECT_EQ(secret_stores(request_texts(*ceremony.probe)), 2);
    EXPECT_EQ(request_texts(*ceremony.probe).back(), "render");

    // Kept because the cancel below is an event of its own and moves the ceremony's probe on,
    // while the storing requests still wait in this one.
    Probe* storing = ceremony.probe;
    ceremony.send({RecoveryEvent::Cancel{}});
    EXPECT_EQ(ceremony.stage(), "storing security");

    run.settle_storing(storing);
    ASSERT_TRUE(ceremony.completion.has_value());
    const auto& completed = orvella::get<RecoveryCompletion::Completed>(ceremony.completion->value);
    EXPECT_EQ(completed.encrypted.identity(), ceremony.new_identity);
    // The passphrase must be present and empty, which is different from absent. The ASSERT guards
    // the dereference on the next line.
    ASSERT_TRUE(completed.encrypted.passphrase().has_value());
    EXPECT_TRUE(completed.encrypted.passphrase()->is_empty());
    EXPECT_EQ(completed.recovery_key.text(), typed);
    EXPECT_EQ(completed.scope, scope);
    EXPECT_EQ(completed.security.access_state, ClientAccessState::Active);
    // Again guards a dereference: a missing token should fail the test, not crash it.
    ASSERT_TRUE(completed.security.client_token.has_value());
    EXPECT_EQ(completed.security.client_token->as_str(), "ct_recovered");
    EXPECT_EQ(completed.cloud_file.snapshot,
              model::testing::sample_snapshot(ClientAccessState::Active, scope));
}

TEST(RecoveryAfterProof, ACookieClientStoresNoToken) {
    AfterProof run;
    auto& ceremony = run.ceremony;
    // Must be set before the ceremony runs, as it decides how the recovering client is authorized.
    // With a cookie there is no token to put in the keychain.
    ceremony.authentication = {api::auth::authentication::ClientAuthentication::Cookie{}};
    run.reach_identity_write();
    run.answer_write({StorageResponse::Written{}});
    EXPECT_EQ(secret_stores(request_texts(*ceremony.probe)), 1);
    // The current probe can be passed directly, since no event has been sent since the storing
    // began.
    run.settle_storing(ceremony.probe);
    ASSERT_TRUE(ceremony.completion.has_value());
    const auto& completed = orvella::get<RecoveryCompletion::Completed>(ceremony.completion->value);
    EXPECT_EQ(completed.security.client_token, std::nullopt);
}

TEST(RecoveryAfterProof, AFailedCredentialStorageCanOnlyRestart) {
    AfterProof run;
    auto& ceremony = run.ceremony;
    run.reach_identity_write();
    run.answer_write({StorageResponse::Written{}});
    const log::testing::RecordCapture capture;
    // Fails every keychain write with this text while the time request is still answered normally.
    run.settle_storing(ceremony.probe, "keychain locked");
    EXPECT_EQ(ceremony.stage(), "failed: storage");
    ASSERT_FALSE(capture.records(Level::error).empty());
    // Looks at the last error record, so further errors logged earlier during the storing do not
    // break the test.
    EXPECT_EQ(capture.records(Level::error).back().message, "Recover credential storage failed");
    ceremony.send({RecoveryEvent::Cancel{}});
    EXPECT_EQ(ceremony.stage(), "failed: storage");
    // The identity file is already written at this point, yet the retry neither rewrites it nor
    // repeats the keychain writes. It completes with Restart.
    ceremony.send({RecoveryEvent::Retry{}});
    ASSERT_TRUE(ceremony.completion.has_value());
    EXPECT_TRUE(
        orvella::holds_alternative<RecoveryCompletion::Restart>(ceremony.completion->value));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::recovery
