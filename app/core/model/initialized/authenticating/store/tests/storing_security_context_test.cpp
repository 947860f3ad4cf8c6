/*
 * Drives the storing of a security context one event at a time and checks the requests, slots, log
 * records and final transition after the steps. The helpers build the events that the keychain,
 * the clock and the file writes would answer with, and Driver feeds them to
 * StoringSecurityContext::update. Most cases inject the events directly; the ordering test instead
 * answers the pending requests through the probe, so that the continuations attached to the
 * commands run too. Expected keys and paths come from the shared sample scope, which must match
 * the scope that Driver starts with.
 */
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/model/testing/stepper.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating::store {
namespace {

using api::client::ClientAccessState;
using effects::secret::DeviceSecretKey;
using effects::secret::SecretStoreResponse;
using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::response::StorageWriteResponse;
using Event = StoringSecurityContextEvent;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using model::testing::sample_cloud_file;
using model::testing::sample_key_prefix;
using model::testing::sample_scope;
using model::testing::sample_snapshot;
using runtime::testing::Probe;
using ::testing::ElementsAre;

const std::string cloud_path = model::testing::sample_account_directory +
                               "/clients/22222222-2222-4222-8222-222222222222/cloud.toml";

// A context with a bearer token, so the start issues two keychain writes. Tests of the cookie
// shell build their context with std::nullopt in its place.
security::SecurityContext with_token() {
    return {ClientAccessState::Active,
            api::token::ClientToken::try_from("ct_abcdefghijklmnop").value()};
}

// Takes any key, so a test can also send a success that belongs to neither of the two expected
// writes.
Event stored(DeviceSecretKey key) {
    return {Event::SecretStoreResponse{{SecretStoreResponse::Stored{std::move(key)}}}};
}
Event token_stored() {
    return stored(DeviceSecretKey::client_token(sample_scope()));
}
Event access_stored() {
    return stored(DeviceSecretKey::client_access_state(sample_scope()));
}
// The event carries a message and no key, so which slot it fails depends on what is still pending
// when it arrives.
Event store_failed(std::string message) {
    return {Event::SecretStoreResponse{{SecretStoreResponse::StoreError{std::move(message)}}}};
}
// Stands for the cloud.toml answer without the time request and the write before it. update takes
// it as it comes, because the cloud slot is pending from the start. The event carries a cloud file
// even when the write failed; update then drops it.
Event cloud_stored(std::optional<std::string> failure = std::nullopt) {
    StorageWriteResponse response{StorageWriteResponse::Written{}};
    if (failure) {
        response.value = StorageWriteResponse::WriteError{*failure};
    }
    return {Event::CloudFileStored{std::move(response),
                                   sample_cloud_file(sample_snapshot(ClientAccessState::Active))}};
}
// Meaningful only after the three other results have succeeded, since the current-session slot is
// empty until then.
Event current_stored(std::optional<std::string> failure = std::nullopt) {
    StorageWriteResponse response{StorageWriteResponse::Written{}};
    if (failure) {
        response.value = StorageWriteResponse::WriteError{*failure};
    }
    return {Event::CurrentSessionStored{std::move(response)}};
}

// One storing driven step by step.
struct Driver : model::testing::Stepper<StoringSecurityContext, StoringTransition, Event> {
    // The storing starts in the constructor, so requests() holds the start batch before any step.
    // The default context has a token.
    explicit Driver(security::SecurityContext security = with_token())
        : Stepper(StoringSecurityContext::start_for_scope(
              std::move(security), sample_scope(), sample_snapshot(ClientAccessState::Active))) {}

    // The event is moved into update, so each call uses up its own copy. The runtime kind matters
    // only for the storage root of current-session.toml.
    Driver& step(Event event) {
        apply([&event](StoringSecurityContext storing) {
            return StoringSecurityContext::update(std::move(storing), std::move(event),
                                                  effects::environment::RuntimeKind::Production);
        });
        return *this;
    }

    // Valid only after the storing has finished with Failed: it reads finished without checking
    // it, and the get expects that alternative.
    std::string failure() const {
        return orvella::get<StoringTransition::Failed>(finished->value).message;
    }
};

// The time request's answer, through the start command's own continuation.
Event timestamped(Driver& driver, std::size_t time_request) {
    // This instant ends up in the CloudFile that the ordering test later compares with
    // sample_cloud_file, so the two have to agree.
    const auto now = temporal::time::Instant::from_rfc3339("2026-03-10T09:00:00Z").value();
    EXPECT_TRUE(driver.probe
                    ->answer(time_request,
                             effects::time::TimeResponse{effects::time::TimeResponse::Now{now}})
                    .has_value());
    // Answering runs the continuation and queues its event in the probe. Exactly one is expected,
    // and it is returned rather than applied, so the caller chooses when the storing sees it.
    auto events = driver.probe->take_events();
    EXPECT_EQ(events.size(), 1U);
    return std::move(events.at(0));
}

TEST(StoringSecurityContext, StartsTheKeychainWritesAndTheTimeRequestAtOnce) {
    RecordCapture capture;
    const Driver bearer;
    // The order is that of the appends in start_for_scope. Other tests depend on it when they
    // address a request by index, such as 2 for "now".
    EXPECT_THAT(
        bearer.requests(),
        ElementsAre("secret store " + sample_key_prefix + ".clientToken",
                    "secret store " + sample_key_prefix + ".clientAccessState", "now", "render"));
    EXPECT_TRUE(bearer.state->token().is_in_progress());
    EXPECT_EQ(bearer.state->current_session(), std::nullopt);
    EXPECT_EQ(to_string(*bearer.state),
              "storing security context: token=in progress, access_state=in progress, "
              "cloud_file=in progress, current_session=None");
    EXPECT_THAT(capture.messages(Level::info), ElementsAre("starting security context storage"));

    capture.clear();
    // Without a token the first keychain write disappears and the remaining requests move up by
    // one, so "now" has index 1 here.
    const Driver cookie(security::SecurityContext{ClientAccessState::Active, std::nullopt});
    EXPECT_THAT(
        cookie.requests(),
        ElementsAre("secret store " + sample_key_prefix + ".clientAccessState", "now", "render"));
    // The skipped slot counts as done from the start; otherwise the storing would wait for a reply
    // to a write nobody requested.
    EXPECT_FALSE(cookie.state->token().is_in_progress());
    EXPECT_THAT(capture.messages(Level::info),
                ElementsAre("starting security context storage",
                            "cookie-auth shell skips client token storage"));
}

// Whatever order the keychain replies and cloud.toml arrive in, current-session.toml is written
// only after all three succeeded, and the storing completes only once it is written.
TEST(StoringSecurityContext, PublishesTheCurrentSessionLast) {
    // The three orders put cloud.toml last, first and in the middle, and each ends with a
    // different reply, so each of the three slots is once the one that releases the last write.
    const std::vector<std::vector<std::string>> orders = {
        {"token", "access", "cloud"}, {"cloud", "token", "access"}, {"access", "cloud", "token"}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        RecordCapture capture;
        Driver driver;
        // Index 2 is the time request, after the two keychain writes. It is answered here, before
        // the first step replaces the batch, and the event is kept until the order calls for
        // "cloud".
        auto time = timestamped(driver, 2);
        for (std::size_t index = 0; index < order.size(); ++index) {
            const auto& reply = order[index];
            if (reply == "cloud") {
                driver.step(std::move(time));
                // The timestamp step requests the write alone, with no render, since no slot has
                // changed yet.
                EXPECT_THAT(driver.requests(), ElementsAre("write " + cloud_path));
                // Index 0 is the write just requested, as the probe now holds this step's batch.
                // Answering it runs the continuation that returns the written file, which a
                // hand-built event would skip.
                ASSERT_TRUE(
                    driver.probe
                        ->answer(0,
                                 effects::storage::response::StorageResponse{
                                     effects::storage::response::StorageResponse::Written{}})
                        .has_value());
                driver.step(driver.probe->take_events().at(0));
            } else {
                driver.step(reply == "token" ? token_stored() : access_stored());
            }
            // Applies after the first and second replies only. The third one meets the last
            // condition and requests the current-session write, which is checked below the loop.
            if (index + 1 < order.size()) {
                EXPECT_THAT(driver.requests(), ElementsAre("render"));
                EXPECT_EQ(driver.state->current_session(), std::nullopt);
            }
        }
        EXPECT_THAT(driver.requests(), ElementsAre("write current-session.toml", "render"));
        // Reads back the payload of the write to check its content and not just its target: the
        // user and client of the scope, marked Active.
        const auto& write = orvella::get<effects::storage::StorageRequest::Write>(
            driver.probe->request<effects::storage::StorageRequest>(0).value);
        EXPECT_EQ(CurrentSessionFile::from_payload(write.value).value(),
                  (CurrentSessionFile{sample_scope().user, sample_scope().client,
                                      CurrentSessionStatus::Active}));
        // Requesting the write is not enough to complete; the storing still waits for its answer.
        ASSERT_FALSE(driver.finished.has_value());

        driver.step(current_stored());
        ASSERT_TRUE(driver.finished.has_value());
        const auto& done = orvella::get<StoringTransition::Stored>(driver.finished->value);
        // The result hands back what the start was given, plus the cloud file that came back from
        // the write.
        EXPECT_EQ(done.security, with_token());
        EXPECT_EQ(done.scope, sample_scope());
        EXPECT_EQ(done.cloud_file, sample_cloud_file(sample_snapshot(ClientAccessState::Active)));
        EXPECT_THAT(driver.requests(), ElementsAre("render"));
        EXPECT_THAT(capture.messages(Level::info),
                    ::testing::IsSupersetOf(
                        {"client token stored", "client access state stored",
                         "cloud snapshot timestamped; storing cloud.toml", "cloud.toml stored",
                         "security context + cloud snapshot stored; publishing current session",
                         "security context, cloud snapshot, and current session stored"}));
    }
}

TEST(StoringSecurityContext, ACookieShellCompletesWithoutATokenWrite) {
    Driver driver(security::SecurityContext{ClientAccessState::Joined, std::nullopt});
    // The access state reply and cloud.toml are enough to release the current-session write,
    // because the token slot was completed at the start.
    driver.step(access_stored()).step(cloud_stored());
    EXPECT_THAT(driver.requests(), ElementsAre("write current-session.toml", "render"));
    driver.step(current_stored());
    ASSERT_TRUE(driver.finished.has_value());
    EXPECT_TRUE(orvella::holds_alternative<StoringTransition::Stored>(driver.finished->value));
}

// The first failure the readiness check sees ends the storing with its own message.
TEST(StoringSecurityContext, TheFirstFailureEndsTheStoring) {
    struct Case {
        std::string name;
        std::vector<Event> events;
        std::string message;
        std::string record;
    };
    // In the second case the token is already stored, so "denied" is recorded for the access
    // state. In the third both keychain slots are pending, yet the cloud failure is reported at
    // once. The last one must first get three successes to reach the current-session write.
    const std::vector<Case> cases = {
        {"token write failed",
         {store_failed("locked")},
         "failed to store credentials: locked",
         "secret store failed: locked"},
        {"access state failed after the token was stored",
         {cloud_stored(), token_stored(), store_failed("denied")},
         "failed to store credentials: denied",
         "secret store failed: denied"},
        {"cloud.toml failed while the keychain is pending",
         {cloud_stored("disk full")},
         "failed to store cloud.toml: disk full",
         "cloud.toml write failed: disk full"},
        {"current-session.toml failed",
         {token_stored(), access_stored(), cloud_stored(), current_stored("read-only")},
         "failed to store current-session.toml: read-only",
         ""},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        RecordCapture capture;
        Driver driver;
        for (const auto& event : item.events) {
            // Checked before each event, so a case passes only if its last event is the one that
            // ends the storing.
            ASSERT_FALSE(driver.finished.has_value());
            driver.step(event);
        }
        ASSERT_TRUE(driver.finished.has_value());
        EXPECT_EQ(driver.failure(), item.message);
        EXPECT_THAT(driver.requests(), ElementsAre("render"));
        // A failed current-session.toml write is recorded in its slot without an error record of
        // its own, so that case has nothing to compare here.
        if (!item.record.empty()) {
            EXPECT_THAT(capture.messages(Level::error), ElementsAre(item.record));
        }
    }
}

TEST(StoringSecurityContext, RepliesNoPendingWriteHoldsChangeNothing) {
    RecordCapture capture;
    Driver driver;
    // The key belongs to a different prefix than the sample scope, so it matches neither expected
    // key and both slots stay pending.
    driver.step(stored({"production.linux.other.clientToken"}));
    EXPECT_TRUE(driver.state->token().is_in_progress());
    EXPECT_TRUE(driver.state->access_state().is_in_progress());
    EXPECT_THAT(capture.messages(Level::error),
                ElementsAre("unexpected secret store response for key: "
                            "production.linux.other.clientToken"));

    capture.clear();
    // Both keychain slots are complete when "late" arrives, so the error finds no pending slot to
    // fail. The storing stays open because cloud.toml is still pending.
    driver.step(token_stored()).step(access_stored()).step(store_failed("late"));
    ASSERT_FALSE(driver.finished.has_value());
    EXPECT_EQ(to_string(*driver.state),
              "storing security context: token=complete, access_state=complete, "
              "cloud_file=in progress, current_session=None");
    // The one late reply logs twice: first the failure itself, then the fact that no operation was
    // left for it.
    EXPECT_THAT(capture.messages(Level::error),
                ElementsAre("secret store failed: late",
                            "secret store failed after all secret operations resolved: late"));
}

TEST(StoringSecurityContext, EventsPrintRedacted) {
    // The printed name comes from a table indexed by the variant, so these checks also catch a
    // name that is out of step with its alternative.
    EXPECT_EQ(to_string(token_stored()), "SecretStoreResponse([REDACTED])");
    EXPECT_EQ(to_string(cloud_stored()), "CloudFileStored([REDACTED])");
    EXPECT_EQ(to_string(current_stored()), "CurrentSessionStored([REDACTED])");
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::store
