/*
 * Drives the whole sign-in activity through its kinds, from the e-mail entry through registration
 * or storing to completion or an unexpected failure. The helpers at the top wrap screen input,
 * server replies and storage answers into AuthenticatingEvent, and Driver applies them in turn
 * while the tests look at the kind's text, the requests and the log records. Two paths run side by
 * side: the sign-in itself and the probe of the server's health, whose replies are accepted in
 * kinds where other events are ignored. The events have to follow the order of the flow, since one
 * meant for another kind is dropped with a warning.
 */
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/model/initialized/authenticating/registration/tests/fixtures.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/model/testing/stepper.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating {
namespace {

using api::auth::authentication::ClientAuthentication;
using api::auth::authentication::ClientAuthenticationError;
using api::auth::verify::PostAuthVerifyResponse;
using api::client::ClientAccessState;
using effects::http::types::CloudConflict;
using effects::http::types::CloudError;
using effects::storage::files::layout::LocalClientScope;
using forms::forms::text::content::ContentSource;
using Kind = AuthenticatingActivityKind;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using model::testing::sample_key_prefix;
using model::testing::sample_scope;
using model::testing::sample_snapshot;
using model::testing::sample_system;
using runtime::testing::Probe;
using store::StoringSecurityContextEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using verify::VerifyEvent;

// The e-mail entry, the code request, the code entry and the verify reply all travel inside this
// one outer event, so the outer activity tells them apart only by the verification's own state.
AuthenticatingEvent verifying(VerifyEvent event) {
    return {AuthenticatingEvent::VerifyEmail{std::move(event)}};
}
// The text is marked as coming from the user, as are the digits in typed_code.
AuthenticatingEvent typed_email(const std::string& text) {
    return verifying({VerifyEvent::EnterEmail{
        {verify::enter_email::EnterEmailEvent::Email{{text, ContentSource::User}}}}});
}
AuthenticatingEvent login() {
    return verifying({VerifyEvent::EnterEmail{{verify::enter_email::EnterEmailEvent::Login{}}}});
}
// The default-built event stands for a code request that succeeded: verified_with goes on to the
// code entry right after it.
AuthenticatingEvent code_requested() {
    return verifying({VerifyEvent::RequestingVerificationCode{}});
}
// verified_with sends the server's reply directly after this event, with no separate submit in
// between as there is for the e-mail address.
AuthenticatingEvent typed_code() {
    return verifying({VerifyEvent::VerifyCode{
        {verify::verify_code::VerifyCodeEvent::Code{{"123456", ContentSource::User}}}}});
}
AuthenticatingEvent verify_reply(effects::http::types::VerifyCloudResponse response) {
    return verifying({VerifyEvent::VerifyingCodeWithCloud{std::move(response)}});
}
// An empty response counts as a healthy server, so health({}) reads "online"; a failure(...) makes
// it offline with a reason.
AuthenticatingEvent health(effects::http::types::EmptyCloudResponse response) {
    return {AuthenticatingEvent::ApiHealth{std::move(response)}};
}
// Carries the storing's own events through the outer activity. They take effect only while the
// activity is in its store kind.
AuthenticatingEvent storing(StoringSecurityContextEvent event) {
    return {AuthenticatingEvent::Store{std::move(event)}};
}
Unexpected<CloudError> failure(CloudError error) {
    return Unexpected<CloudError>(std::move(error));
}

// The client is described by a bearer token and a snapshot in the given status. The scope defaults
// to the one that local() starts with; passing another makes the server name a client this device
// does not know.
PostAuthVerifyResponse authenticated(ClientAccessState status,
                                     const LocalClientScope& scope = sample_scope()) {
    return {PostAuthVerifyResponse::Authenticated{
        {{ClientAuthentication::Bearer{
             api::token::ClientToken::try_from("ct_abcdefghijklmnop").value()}},
         sample_snapshot(status, scope)}}};
}

// One activity driven step by step.
struct Driver : model::testing::Stepper<AuthenticatingActivity, AuthenticatingTransition,
                                        AuthenticatingEvent> {
    // The activity starts in the constructor, so the first batch of requests can be read before
    // any step.
    explicit Driver(AuthenticatingStart mode)
        : Stepper(AuthenticatingActivity::start(std::move(mode), sample_system())) {}

    Driver& step(AuthenticatingEvent event) {
        apply([&event](AuthenticatingActivity activity) {
            return AuthenticatingActivity::update(std::move(activity), std::move(event),
                                                  sample_system());
        });
        return *this;
    }

    // Through the code entry up to the verify reply.
    Driver& verified_with(effects::http::types::VerifyCloudResponse response) {
        // Leaves the activity wherever the reply takes it: storing, registering or failed. The
        // five events only work from the e-mail entry, so this has to be called on a newly started
        // activity.
        return step(typed_email("ada@example.com"))
            .step(login())
            .step(code_requested())
            .step(typed_code())
            .step(verify_reply(std::move(response)));
    }

    // Every write of the storing succeeds, the snapshot in that status.
    Driver& stores_everything(ClientAccessState status) {
        using effects::secret::DeviceSecretKey;
        using effects::secret::SecretStoreResponse;
        using effects::storage::response::StorageWriteResponse;
        // The current-session answer comes last because its slot does not exist until the other
        // three have succeeded. The events are injected directly, so the time request and the
        // actual writes need no answers. The keys use the sample scope and would not match a
        // storing under another client.
        return step(storing({StoringSecurityContextEvent::SecretStoreResponse{
                        {SecretStoreResponse::Stored{
                            DeviceSecretKey::client_token(sample_scope())}}}}))
            .step(storing(
                {StoringSecurityContextEvent::SecretStoreResponse{{SecretStoreResponse::Stored{
                    DeviceSecretKey::client_access_state(sample_scope())}}}}))
            .step(storing({StoringSecurityContextEvent::CloudFileStored{
                {StorageWriteResponse::Written{}},
                model::testing::sample_cloud_file(sample_snapshot(status))}}))
            .step(storing({StoringSecurityContextEvent::CurrentSessionStored{
                {StorageWriteResponse::Written{}}}}));
    }

    // Reads the state of a running activity; after completion the tests look at finished instead.
    std::string kind() const { return to_string(state->kind()); }
};

// No encrypted context and no scope: a verified existing client cannot be resumed from here, which
// the failure cases rely on.
AuthenticatingStart fresh() {
    return {AuthenticatingStart::Fresh{}};
}
// Supplies the device's encrypted context together with its scope, the two things an existing
// client needs to get as far as storing.
AuthenticatingStart local() {
    return {AuthenticatingStart::LocalEncryptedContext{
        {model::testing::sample_encrypted_context(), sample_scope()}}};
}
// The same context as local(), plus the reason the server gave for the rejection. The reason is
// optional, and without one there is no notice to show.
AuthenticatingStart rejected(std::optional<ClientAuthenticationError> reason) {
    return {AuthenticatingStart::AfterAuthRejection{
        {model::testing::sample_encrypted_context(), sample_scope()}, reason}};
}

TEST(AuthenticatingActivity, EachStartShowsTheEmailEntryAndProbesTheServerAtOnce) {
    struct Case {
        std::string name;
        AuthenticatingStart mode;
        std::string record;
        bool new_local_client;
        std::optional<ClientAuthenticationError> rejection;
    };
    // Only the fresh start has no earlier context, so it alone counts as a new local client. The
    // two rejected cases differ just in the reason, and their log record is the same.
    std::vector<Case> cases;
    cases.push_back({"fresh", fresh(), "starting fresh authentication", true, std::nullopt});
    cases.push_back({"local", local(), "starting authentication with local encrypted context",
                     false, std::nullopt});
    cases.push_back({"rejected", rejected(ClientAuthenticationError::Expired),
                     "starting authentication after auth rejection", false,
                     ClientAuthenticationError::Expired});
    cases.push_back({"rejected without reason", rejected(std::nullopt),
                     "starting authentication after auth rejection", false, std::nullopt});
    // The items are taken by non-const reference because the start mode is moved into the driver.
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        const Driver driver(std::move(item.mode));
        // The render comes before the probe, so the e-mail entry does not wait for the server's
        // answer.
        EXPECT_THAT(driver.requests(), ElementsAre("render", "GET healthz"));
        EXPECT_EQ(driver.state->display_text(),
                  "authenticating: verify email: enter email; api health checking");
        const auto& kind = orvella::get<Kind::VerifyEmail>(driver.state->kind().value);
        EXPECT_EQ(kind.screen.local_client_is_new(), item.new_local_client);
        // An earlier context is kept exactly when the client is not new; the activity needs it to
        // store or to start over later.
        EXPECT_EQ(kind.earlier.has_value(), !item.new_local_client);
        EXPECT_EQ(driver.state->auth_rejection(), item.rejection);
        EXPECT_THAT(capture.messages(Level::info),
                    ElementsAre(item.record, "starting email verification"));
    }
}

TEST(AuthenticatingActivity, TheProbeReplySaysWhyTheServerIsOffline) {
    struct Case {
        effects::http::types::EmptyCloudResponse reply;
        std::string health;
    };
    // The default reply is the healthy case. The two refusals, Unauthorized and AuthRejected,
    // share one text, and TooManyRequests{30} adds "retry after 30 second(s)" while the variant
    // without a number leaves that part out.
    const std::vector<Case> cases = {
        {{}, "online"},
        {failure({CloudError::Unauthorized{}}),
         "offline: The API rejected the unauthenticated health check."},
        {failure({CloudError::AuthRejected{ClientAuthenticationError::Invalid}}),
         "offline: The API rejected the unauthenticated health check."},
        {failure({CloudError::NotFound{}}),
         "offline: The API health endpoint `/healthz` was not found."},
        {failure({CloudError::TooManyRequests{30}}),
         "offline: The API health endpoint is rate limited; retry after 30 second(s)."},
        {failure({CloudError::TooManyRequests{}}),
         "offline: The API health endpoint is rate limited."},
        {failure({CloudError::NetworkError{"connection refused"}}),
         "offline: Could not reach the API health endpoint: connection refused."},
        {failure({CloudError::ServerError{"502 Bad Gateway"}}),
         "offline: The API health endpoint failed: 502 Bad Gateway."},
        {failure({CloudError::Conflict{{CloudConflict::Message{"busy"}}}}),
         "offline: The API health endpoint failed: busy."},
        {failure({CloudError::Gone{}}),
         "offline: The API health endpoint failed: the resource requested has been removed."},
    };
    // Each case gets a new driver, so no probe state carries over from one reply to the next.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.health);
        Driver driver(fresh());
        driver.step(health(item.reply));
        EXPECT_EQ(to_string(driver.state->api_health()), item.health);
        // Even an offline server leaves the user at the e-mail entry: the probe reply changes the
        // health text and asks for a render, nothing else.
        EXPECT_EQ(driver.kind(), "verify email: enter email");
        EXPECT_THAT(driver.requests(), ElementsAre("render"));
    }
}

TEST(AuthenticatingActivity, TheRejectionNoticeLastsUntilTheFirstHandledStep) {
    RecordCapture capture;
    Driver driver(rejected(ClientAuthenticationError::Revoked));
    // A probe reply is handled, yet it is not a step of the sign-in, so the notice stays.
    driver.step(health({}));
    EXPECT_EQ(driver.state->auth_rejection(), ClientAuthenticationError::Revoked);
    // A registration event does not fit the e-mail entry and is ignored, which must not clear the
    // notice either.
    driver.step({AuthenticatingEvent::Register{}});
    EXPECT_EQ(driver.state->auth_rejection(), ClientAuthenticationError::Revoked);
    EXPECT_THAT(driver.requests(), IsEmpty());
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("register event but kind is verify email: enter email, ignoring "
                            "event"));
    // One typed character is the first event the sign-in itself handles, and it takes the notice
    // away.
    driver.step(typed_email("a"));
    EXPECT_EQ(driver.state->auth_rejection(), std::nullopt);
}

// Events for another kind are ignored with the kind's text; nothing changes.
TEST(AuthenticatingActivity, EventsForAnotherKindAreIgnored) {
    struct Case {
        std::string name;
        AuthenticatingEvent event;
        std::string record;
    };
    // The shared end of the expected records: each one names the ignored event first and then the
    // kind that was active.
    const std::string email_entry = "verify email: enter email, ignoring event";
    std::vector<Case> cases;
    cases.push_back({"cloud file read",
                     {AuthenticatingEvent::CloudFileRead{}},
                     "cloud file read response but kind is " + email_entry});
    cases.push_back({"store", storing({}), "store event but kind is " + email_entry});
    cases.push_back({"recovery",
                     {AuthenticatingEvent::Recovery{}},
                     "recovery event but kind is " + email_entry});
    cases.push_back({"retry", {AuthenticatingEvent::Retry{}}, "retry but kind is " + email_entry});
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        Driver driver(fresh());
        driver.step(std::move(item.event));
        EXPECT_EQ(driver.kind(), "verify email: enter email");
        // An ignored event does not even request a render, since nothing on the screen has
        // changed.
        EXPECT_THAT(driver.requests(), IsEmpty());
        EXPECT_THAT(capture.messages(Level::warn), ElementsAre(item.record));
    }

    RecordCapture capture;
    // A warm boot begins in a kind that reads cloud.toml, which gives the opposite case: here it
    // is the verification event that does not fit. It is driven by hand because Driver starts from
    // an AuthenticatingStart.
    auto warm = AuthenticatingActivity::start_warm_boot({ClientAccessState::Active, std::nullopt},
                                                        model::testing::sample_encrypted_context(),
                                                        sample_scope());
    auto outcome =
        AuthenticatingActivity::update(std::move(warm.state), typed_email("a"), sample_system());
    ASSERT_TRUE(outcome.is_continuing());
    // The first arm of the outcome is the continuing one, checked just above; its state must still
    // be reading the file.
    EXPECT_EQ(to_string(orvella::get<0>(outcome.arm).state.kind()), "reading cloud.toml");
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("verify event but kind is reading cloud.toml, ignoring event"));
}

TEST(AuthenticatingActivity, AnEventsDebugTextNamesItsCaseButNoPayload) {
    using effects::storage::response::StorageReadResponse;
    // CloudFileRead prints its name alone, while the wrapped events print their type with a
    // redacted body. Neither the file's bytes nor the typed address may show up in the text.
    const std::vector<std::pair<AuthenticatingEvent, std::string>> cases = {
        {{AuthenticatingEvent::CloudFileRead{
             {StorageReadResponse::Found{{{'s', 'e', 'c', 'r', 'e', 't'}}}}}},
         "AuthenticatingEvent::CloudFileRead"},
        {{AuthenticatingEvent::Recovery{}},
         "AuthenticatingEvent::recovery(RecoveryEvent([REDACTED]))"},
        {typed_email("ada@example.com"),
         "AuthenticatingEvent::verifyEmail(VerifyEvent([REDACTED]))"},
    };
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(wire::debug_string(event), text);
    }
}

// A verified existing client is stored, then the activity completes; a probe reply meanwhile
// changes only the probe.
TEST(AuthenticatingActivity, AVerifiedExistingClientIsStoredThenCompletes) {
    RecordCapture capture;
    // A local start is needed here, because an existing client is stored only if the device still
    // has its encrypted context.
    Driver driver(local());
    driver.verified_with(authenticated(ClientAccessState::Active));
    EXPECT_THAT(driver.kind(), ::testing::StartsWith("store: storing security context: "));
    // Two renders appear: the activity's own at the front, and the one that ends the storing's
    // start batch.
    EXPECT_THAT(
        driver.requests(),
        ElementsAre("render", "secret store " + sample_key_prefix + ".clientToken",
                    "secret store " + sample_key_prefix + ".clientAccessState", "now", "render"));
    EXPECT_THAT(capture.messages(Level::info),
                ::testing::IsSupersetOf({"verify-email complete, dispatching auth response",
                                         "verified existing client, storing inline snapshot",
                                         "starting security context storage"}));

    // The reply arrives in the middle of the storing. It must reach the probe without disturbing
    // the slots, which the successful steps below confirm.
    driver.step(health(failure({CloudError::NotFound{}})));
    EXPECT_THAT(driver.kind(), ::testing::StartsWith("store: "));
    EXPECT_EQ(to_string(driver.state->api_health()),
              "offline: The API health endpoint `/healthz` was not found.");

    using effects::secret::DeviceSecretKey;
    using effects::secret::SecretStoreResponse;
    using effects::storage::response::StorageWriteResponse;
    // Kept in a variable so that the same value can be sent as the written file and compared with
    // the result at the end.
    const auto cloud_file =
        model::testing::sample_cloud_file(sample_snapshot(ClientAccessState::Active));
    driver
        .step(storing({StoringSecurityContextEvent::SecretStoreResponse{
            {SecretStoreResponse::Stored{DeviceSecretKey::client_token(sample_scope())}}}}))
        .step(storing({StoringSecurityContextEvent::SecretStoreResponse{
            {SecretStoreResponse::Stored{DeviceSecretKey::client_access_state(sample_scope())}}}}))
        .step(storing({StoringSecurityContextEvent::CloudFileStored{
            {StorageWriteResponse::Written{}}, cloud_file}}));
    // The third success releases the write of the current session; the activity is still running
    // until that write is answered.
    EXPECT_THAT(driver.requests(), ElementsAre("write current-session.toml", "render"));
    driver.step(storing(
        {StoringSecurityContextEvent::CurrentSessionStored{{StorageWriteResponse::Written{}}}}));
    ASSERT_TRUE(driver.finished.has_value());
    // The storing's result becomes the activity's own: scope, cloud file and security are passed
    // on.
    EXPECT_EQ(driver.finished->scope, sample_scope());
    EXPECT_EQ(driver.finished->cloud_file, cloud_file);
    EXPECT_EQ(driver.finished->security.access_state, ClientAccessState::Active);
    EXPECT_TRUE(driver.finished->security.client_token.has_value());
    // No registration took place in this run, and the result carries no recovery key.
    EXPECT_EQ(driver.finished->recovery_key, std::nullopt);
    EXPECT_THAT(capture.messages(Level::info),
                ::testing::Contains("security context stored, exiting authenticating"));
}

// A device signed out while it waited for approval signs in again: the server names the client
// it left, still pending or joined and so without the account, and the device stores it under the
// account the earlier session kept, to go on waiting instead of failing.
TEST(AuthenticatingActivity, AClientStillWaitingForApprovalIsStoredUnderTheEarlierAccount) {
    // Both statuses take the same path here, so one loop covers them.
    for (const auto status : {ClientAccessState::Pending, ClientAccessState::Joined}) {
        SCOPED_TRACE(api::client::to_string(status));
        RecordCapture capture;
        Driver driver(local());
        // The snapshot names the client of the local context, which is what allows the earlier
        // account to be used. A pending snapshot of another client ends in a failure instead, as
        // the failure cases show.
        driver.verified_with(authenticated(status));
        EXPECT_THAT(driver.kind(), ::testing::StartsWith("store: storing security context: "));
        // The key prefix is the sample scope's, so the credentials go under the account from the
        // earlier session.
        EXPECT_THAT(driver.requests(),
                    ElementsAre("render", "secret store " + sample_key_prefix + ".clientToken",
                                "secret store " + sample_key_prefix + ".clientAccessState", "now",
                                "render"));
        EXPECT_THAT(capture.messages(Level::error), IsEmpty());

        driver.stores_everything(status);
        ASSERT_TRUE(driver.finished.has_value());
        EXPECT_EQ(driver.finished->scope, sample_scope());
        // The status is kept as the server sent it: storing a waiting client does not turn it into
        // an active one.
        EXPECT_EQ(driver.finished->security.access_state, status);
    }
}

// Every way the flow ends in an unexpected failure, with its message and record.
TEST(AuthenticatingActivity, UnhandledFailuresEndInAnUnexpectedFailure) {
    struct Case {
        std::string name;
        AuthenticatingStart mode;
        effects::http::types::VerifyCloudResponse reply;
        std::string message;
        std::string record;
    };
    std::vector<Case> cases;
    // A fresh start combined with an Authenticated reply: the server knows the client, but the
    // device has nothing to resume it with.
    cases.push_back({"no local identity", fresh(), authenticated(ClientAccessState::Active),
                     "encryption context missing — cannot resume as existing client",
                     "server returned Authenticated but no encryption context exists locally"});
    // Same scope except for the client id, so the pending snapshot cannot be matched to the client
    // this device knows.
    auto other_client = sample_scope();
    other_client.client =
        api::id::ClientPublicId::from_str("33333333-3333-4333-8333-333333333333").value();
    cases.push_back(
        {"pending snapshot of another client", local(),
         authenticated(ClientAccessState::Pending, other_client),
         "authenticated client snapshot did not include account scope",
         "authenticated verification omitted the account identity needed to scope local storage"});
    // The verification itself fails here, so the message is the network error's own text and the
    // record puts "verify-email failed" before it.
    cases.push_back({"verification failed", local(), failure({CloudError::NetworkError{"reset"}}),
                     "an unexpected network error occurred",
                     "verify-email failed: an unexpected network error occurred"});
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        Driver driver(std::move(item.mode));
        driver.verified_with(std::move(item.reply));
        EXPECT_EQ(driver.kind(), "unexpected failure: " + item.message);
        // Entering the failure asks for the server's health again, whatever the earlier probe
        // said. That answer decides whether the activity may start over by itself.
        EXPECT_THAT(driver.requests(), ElementsAre("render", "GET healthz"));
        if (!item.record.empty()) {
            EXPECT_THAT(capture.messages(Level::error), ::testing::Contains(item.record));
        }
        // Only the probe's reply is taken from now on.
        driver.step(typed_email("a")).step(health({}));
        // The typed text is ignored, and the healthy reply leaves the failure standing, even in
        // the network error case: the first probe after the failure succeeded, so the server was
        // not seen as unreachable.
        EXPECT_EQ(driver.kind(), "unexpected failure: " + item.message);
        EXPECT_EQ(to_string(driver.state->api_health()), "online");
    }
}

// The server unreachable at sign-in: the failure asks the server's health until it answers, then
// starts the e-mail entry over with the device's encrypted context; a failure while the server
// answers stays, since no change of connectivity would make a retry go otherwise.
TEST(AuthenticatingActivity, AFailureWhileTheServerIsUnreachableStartsOverOnceItAnswers) {
    RecordCapture capture;
    // Begins with a local context, so the test can check that the context is still there after the
    // restart.
    Driver driver(local());
    driver.verified_with(failure({CloudError::NetworkError{"connection refused"}}));
    ASSERT_EQ(driver.kind(), "unexpected failure: an unexpected network error occurred");
    EXPECT_THAT(driver.requests(), ElementsAre("render", "GET healthz"));

    // Still down: asked again a little later, as often as it takes.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each round is one failed probe followed by one recheck. Two rounds show that the cycle
        // repeats and does not stop after the first retry.
        driver.step(health(failure({CloudError::NetworkError{"connection refused"}})));
        EXPECT_EQ(driver.kind(), "unexpected failure: an unexpected network error occurred");
        ASSERT_EQ(driver.requests().size(), 2U);
        EXPECT_EQ(driver.requests().front(), "render");
        // A failed probe sets a timer instead of asking again at once, so an unreachable server is
        // not queried in a tight loop.
        EXPECT_EQ(driver.requests().back(), "timer 3000000000");
        // The next request goes out only when the timer's event arrives, and it comes without a
        // render because nothing visible has changed.
        driver.step({AuthenticatingEvent::HealthRecheckDue{}});
        EXPECT_THAT(driver.requests(), ElementsAre("GET healthz"));
    }

    // Back: the e-mail entry again, for the same device, probing the server as at any start.
    driver.step(health({}));
    // The difference from a failure that stays is the failed probes in between: after them a
    // healthy reply counts as the server coming back.
    EXPECT_EQ(driver.kind(), "verify email: enter email");
    EXPECT_THAT(driver.requests(), ElementsAre("render", "GET healthz"));
    // The encrypted context survived the failure, so the next verification can again resume the
    // existing client.
    EXPECT_TRUE(orvella::get<Kind::VerifyEmail>(driver.state->kind().value).earlier.has_value());
    EXPECT_THAT(
        capture.messages(Level::info),
        ::testing::Contains("server reachable again after a failed sign-in, starting over"));

    // A failure the server answered through stays, and asks nothing more.
    Driver answered(fresh());
    // The server answers Authenticated, so the failure lies in the missing local context and not
    // in the connection.
    answered.verified_with(authenticated(ClientAccessState::Active));
    answered.step(health({}));
    EXPECT_EQ(answered.kind(),
              "unexpected failure: encryption context missing — cannot resume as existing client");
    // A render only: no further probe and no timer, as the healthy reply ends the checking.
    EXPECT_THAT(answered.requests(), ElementsAre("render"));
}

TEST(AuthenticatingActivity, AFailedStoringEndsInAnUnexpectedFailure) {
    RecordCapture capture;
    Driver driver(local());
    driver.verified_with(authenticated(ClientAccessState::Active));
    // A single keychain error is enough, although the access state and cloud.toml are still
    // pending.
    driver.step(storing({StoringSecurityContextEvent::SecretStoreResponse{
        {effects::secret::SecretStoreResponse::StoreError{"keyring locked"}}}}));
    // The text after "unexpected failure: " is the storing's own message with its "failed to store
    // credentials" prefix, so the user sees which step refused.
    EXPECT_EQ(driver.kind(), "unexpected failure: failed to store credentials: keyring locked");
    EXPECT_THAT(driver.requests(), ElementsAre("render", "GET healthz"));
    // The log record adds one more prefix to that message. Contains is used because the storing
    // also logs the keychain error itself.
    EXPECT_THAT(
        capture.messages(Level::error),
        ::testing::Contains(
            "security context storage failed: failed to store credentials: keyring locked"));
}

// Trying again after a failed storing stores the same credentials again, so that a keyring set
// up or a disk freed meanwhile lets the sign-in finish; any other failure starts over at the
// e-mail entry. The cause says which thing refused.
TEST(AuthenticatingActivity, TryingAgainAfterAFailureStoresAgainOrStartsOver) {
    using effects::secret::SecretStoreResponse;
    using effects::storage::response::StorageWriteResponse;
    using Cause = FailureCause;
    // failing holds the storing events that bring about the failure; it is empty when the verify
    // reply alone already fails. kind_after_retry is only the beginning of the expected text.
    struct Case {
        std::string name;
        AuthenticatingStart mode;
        std::vector<StoringSecurityContextEvent> failing;
        Cause cause;
        std::string kind_after_retry;
    };
    std::vector<Case> cases;
    // The storing marks a credential failure as the keychain's, and the activity turns that into
    // Cause::Keyring.
    cases.push_back({"keyring refused",
                     local(),
                     {{StoringSecurityContextEvent::SecretStoreResponse{
                         {SecretStoreResponse::StoreError{"no default collection"}}}}},
                     Cause::Keyring,
                     "store: "});
    // The cloud.toml error ends the storing with both keychain writes still pending. It does not
    // carry the keychain mark, so the cause is the disk.
    cases.push_back(
        {"disk refused cloud.toml",
         local(),
         {{StoringSecurityContextEvent::CloudFileStored{
             {StorageWriteResponse::WriteError{"disk full"}},
             model::testing::sample_cloud_file(sample_snapshot(ClientAccessState::Active))}}},
         Cause::Disk,
         "store: "});
    // A fresh start fails at the verify reply without any storing, so there are no credentials to
    // store again and a retry can only start over.
    cases.push_back({"no local identity", fresh(), {}, Cause::Unexplained, "verify email: "});
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        Driver driver(std::move(item.mode));
        driver.verified_with(authenticated(ClientAccessState::Active));
        for (auto& event : item.failing) {
            driver.step(storing(std::move(event)));
        }
        const auto* failed = orvella::get_if<Kind::UnexpectedFailure>(&driver.state->kind().value);
        // Asserted before the pointer is used; the message shows the actual kind if the failure
        // did not happen.
        ASSERT_NE(failed, nullptr) << driver.kind();
        EXPECT_EQ(failed->cause, item.cause);

        driver.step({AuthenticatingEvent::Retry{}});
        EXPECT_THAT(driver.kind(), ::testing::StartsWith(item.kind_after_retry));
        // Starting over looks like any start, with a render and a probe, and there is no storing
        // to finish, so the case ends here.
        if (item.cause == Cause::Unexplained) {
            EXPECT_THAT(driver.requests(), ElementsAre("render", "GET healthz"));
            continue;
        }
        // Everything is requested again, the token included, whichever write had failed before.
        // The new storing has empty results, so it needs a full set of answers.
        EXPECT_THAT(driver.requests(),
                    ElementsAre("secret store " + sample_key_prefix + ".clientToken",
                                "secret store " + sample_key_prefix + ".clientAccessState", "now",
                                "render"));
        // This time everything is kept: the sign-in completes with what the server issued.
        driver.stores_everything(ClientAccessState::Active);
        ASSERT_TRUE(driver.finished.has_value());
        EXPECT_EQ(driver.finished->scope, sample_scope());
        // The token the server issued before the failure is still there, so no second verification
        // was needed to get it.
        EXPECT_TRUE(driver.finished->security.client_token.has_value());
    }
}

// A required registration runs as the register kind; once registered, its credentials are stored
// under the registered user and client, and its failure ends in an unexpected failure.
TEST(AuthenticatingActivity, ARequiredRegistrationIsRunThenItsCredentialsAreStored) {
    using registration::RegistrationEvent;
    using Requirement = api::auth::verify::RegistrationRequirement;
    namespace fixtures = registration::testing;
    const auto token = api::token::RegistrationToken::try_from("rt_abcdefghijklmnop").value();
    // Wraps either kind of requirement into the verify reply, so the two drivers below differ only
    // in what they are asked to register.
    const auto required = [](Requirement requirement) {
        return PostAuthVerifyResponse{
            PostAuthVerifyResponse::RegistrationRequired{std::move(requirement)}};
    };
    const auto registering = [](RegistrationEvent event) {
        return AuthenticatingEvent{AuthenticatingEvent::Register{std::move(event)}};
    };

    RecordCapture capture;
    // Starts from a rejection to show as well that the notice is gone once the registration runs.
    Driver driver(rejected(ClientAuthenticationError::Revoked));
    driver.verified_with(required({Requirement::Client{token, fixtures::known_user}}));
    EXPECT_EQ(driver.kind(), "register: generating identity");
    // The identity request is the last of the batch; the registration can go no further until it
    // is answered.
    EXPECT_EQ(driver.requests().back(), "identity");
    EXPECT_EQ(driver.state->auth_rejection(), std::nullopt);
    const auto& screen = *orvella::get<Kind::Register>(driver.state->kind().value).screen;
    // The client id already exists while the identity is being generated. It is read here because
    // the snapshot and the scope below must name this same client, and the stage is gone after the
    // next step.
    const auto client =
        orvella::get<registration::identity::GeneratingIdentityStage>(screen.stage.value)
            .registration.client_id();

    // The stages follow one another strictly: identity, storing the encryption context, then the
    // cloud. Each event is accepted in its own stage only, and the kind's text shows the advance.
    driver.step(registering({RegistrationEvent::Identity{fixtures::generated(std::nullopt)}}));
    EXPECT_EQ(driver.kind(), "register: storing encryption context");
    driver.step(registering({RegistrationEvent::StoringEncryptionContext{}}));
    EXPECT_EQ(driver.kind(), "register: registering with cloud");
    // The cloud's answer is built for the generated client, with status "joined", so a newly
    // registered client is stored without being active yet.
    const auto snapshot =
        api::json::decode<api::client::ClientSnapshot>(fixtures::snapshot_json("joined", client))
            .value();
    driver.step(registering(
        {RegistrationEvent::RegisteringWithCloud{api::auth::register_::PostAuthRegisterResponse{
            {ClientAuthentication::Bearer{
                api::token::ClientToken::try_from("ct_abcdefghijklmnop").value()}},
            snapshot}}}));
    // Put together from the registered user and the generated client, not from the sample scope
    // that the driver started with.
    const effects::storage::files::layout::LocalClientScope scope{
        effects::environment::RuntimeKind::Production, api::client::details::ShellType::Linux,
        fixtures::known_user, client};
    const auto prefix = effects::storage::files::layout::to_string(scope);
    EXPECT_THAT(driver.kind(), ::testing::StartsWith("store: storing security context: "));
    // The prefix proves the point of the test: the credentials go under the new client's keys,
    // while the old local client's keys are not written.
    EXPECT_THAT(driver.requests(),
                ElementsAre("render", "secret store " + prefix + ".clientToken",
                            "secret store " + prefix + ".clientAccessState", "now", "render"));
    EXPECT_THAT(capture.messages(Level::info),
                ::testing::Contains("registration complete, storing security context"));

    // A device is registered under its name: a nameless one fails when its identity arrives.
    Driver nameless(fresh());
    // A Device requirement on a fresh start, as opposed to the Client requirement above, which
    // went through without a name.
    nameless.verified_with(required({Requirement::Device{token, fixtures::known_user}}));
    // The same identity reply that moved the first driver on to storing its encryption context
    // ends this registration.
    nameless.step(registering({RegistrationEvent::Identity{fixtures::generated(std::nullopt)}}));
    EXPECT_EQ(nameless.kind(),
              "unexpected failure: invalid device name: device name cannot be empty");
    // A failed registration leads to the same failure kind as a failed sign-in, with its probe of
    // the server.
    EXPECT_THAT(nameless.requests(), ElementsAre("render", "GET healthz"));
    // The capture still holds the records of the first driver, so the check looks for this record
    // among the others.
    EXPECT_THAT(capture.messages(Level::error),
                ::testing::Contains(
                    "registration failed: invalid device name: device name cannot be empty"));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating
