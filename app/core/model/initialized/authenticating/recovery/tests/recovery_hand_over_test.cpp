// The authenticating activity's recovery kind: choosing recovery on the e-mail entry, leaving it,
// and completing the whole ceremony through the activity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/authenticating/recovery/tests/ceremony.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating {
namespace {

using api::client::ClientAccessState;
using effects::storage::response::StorageResponse;
using forms::forms::text::content::ContentSource;
using log::Level;
using model::testing::request_texts;
using recovery::RecoveryEvent;
using recovery::testing::reply;
using ::testing::ElementsAre;
using Probe = runtime::testing::Probe<AuthenticatingEvent>;

// Wraps a recovery event in the activity's own event type, since the activity and not the workflow
// receives it here.
AuthenticatingEvent recovering(RecoveryEvent event) {
    return {AuthenticatingEvent::Recovery{std::move(event)}};
}

// Nests the event twice, because e-mail entry is one screen of the verify-email kind.
AuthenticatingEvent on_email_entry(verify::enter_email::EnterEmailEvent event) {
    return {AuthenticatingEvent::VerifyEmail{{verify::VerifyEvent::EnterEmail{std::move(event)}}}};
}

// One activity on a device with an identity, driven step by step; every step keeps its probe so
// requests issued together can be answered in any order.
struct Activity {
    // Supplies the system context, keys and server replies. Its own workflow is not started here;
    // the activity runs the one under test.
    recovery::testing::Ceremony server;
    std::optional<AuthenticatingActivity> activity;
    std::optional<AuthenticatingTransition> finished;
    std::vector<std::unique_ptr<Probe>> steps;

    Activity() {
        // Makes the client named in the e-mail reply the one in the sample scope, so that the
        // finished transition can be compared with sample_scope.
        server.pending_client = model::testing::sample_scope().client;
        // Starting from a local encrypted context gives the activity an earlier identity, which
        // the hand-over tests expect to survive.
        run(AuthenticatingActivity::start(
            {AuthenticatingStart::LocalEncryptedContext{
                {model::testing::sample_encrypted_context(), model::testing::sample_scope()}}},
            server.system));
    }

    // Takes the outcome of both start and update. Either activity or finished is filled, and the
    // command gets a probe in both cases.
    void run(AuthenticatingActivity::Outcome outcome) {
        auto [kept, command] = std::move(outcome).fold(
            [](AuthenticatingActivity next) {
                return std::optional<AuthenticatingActivity>(std::move(next));
            },
            [this](AuthenticatingTransition transition) {
                finished.emplace(std::move(transition));
                return std::optional<AuthenticatingActivity>();
            });
        // Becomes empty when the activity finishes, so step and kind must not be called after
        // that.
        activity = std::move(kept);
        steps.push_back(std::make_unique<Probe>(std::move(command)));
    }

    void step(AuthenticatingEvent event) {
        // Moves the activity out; run then puts the next one, or nothing, in its place.
        run(AuthenticatingActivity::update(std::move(*activity), std::move(event), server.system));
    }

    void choose_recovery() {
        // The address is entered first because a recovery workflow is started for a given e-mail
        // address.
        step(on_email_entry({verify::enter_email::EnterEmailEvent::Email{
            {"ada@example.com", ContentSource::User}}}));
        step(on_email_entry({verify::enter_email::EnterEmailEvent::Recover{}}));
    }

    Probe& last() { return *steps.back(); }

    // Answers the first request of the given kind in step `from` (the last one unless given).
    template <class Request, class Response>
    void answer(Response response, Probe* from = nullptr) {
        // Searches by request type instead of taking an index, because the activity mixes in
        // requests of its own. After choose_recovery the step holds render, POST, render, so the
        // HTTP request is found at index 1.
        Probe& probe = from != nullptr ? *from : last();
        for (std::size_t index = 0; index < probe.request_count(); ++index) {
            if (probe.is_request<Request>(index)) {
                ASSERT_TRUE(probe.answer(index, std::move(response)).has_value());
                // The answer has to produce one event, which is stepped at once. That appends a
                // new step, so last() has moved on when this returns.
                auto events = probe.take_events();
                ASSERT_EQ(events.size(), 1U);
                step(std::move(events.front()));
                return;
            }
        }
        // Reached when the loop finds no match; without it a missing request would go unnoticed
        // until some later check.
        FAIL() << "no such request";
    }

    void answer_server(effects::http::HttpResult result) {
        answer<effects::http::HttpEffect>(std::move(result));
    }

    std::string kind() const { return to_string(activity->kind()); }
};

TEST(RecoveryHandOver, ChoosingRecoveryStartsTheCeremonyAndKeepsTheIdentity) {
    // Created before recovery is chosen, since the message it looks for is logged during that
    // step.
    const log::testing::RecordCapture capture;
    Activity device;
    device.choose_recovery();
    EXPECT_EQ(device.kind(), "recovery: requesting verification");
    // The activity's own render comes before the workflow's command, which is the code request
    // followed by its render.
    EXPECT_THAT(request_texts(device.last()),
                ElementsAre("render", "POST v2/auth/recover/request-verification", "render"));
    EXPECT_THAT(capture.messages(Level::info),
                ::testing::Contains("starting the Recover-specific verification ceremony"));
    const auto& kind =
        orvella::get<AuthenticatingActivityKind::Recovery>(device.activity->kind().value);
    // The identity the device started with must still be held while recovery runs, so that leaving
    // the ceremony can give it back.
    EXPECT_TRUE(kind.earlier.has_value());
}

TEST(RecoveryHandOver, LeavingTheCeremonyReturnsToAFreshEmailEntryWithANewProbe) {
    // Cancelled by the user, or restarted after a rejected proof.
    for (const bool restart : {false, true}) {
        Activity device;
        device.choose_recovery();
        if (restart) {
            device.answer_server(reply(200));
            device.step(recovering({RecoveryEvent::VerificationCode{
                {verify::verify_code::VerifyCodeEvent::Code{{"123456", ContentSource::User}}}}}));
            device.answer_server(
                reply(200, device.server.verify_email_reply(ClientAccessState::Pending)));
            device.step(recovering(
                {RecoveryEvent::RecoveryKey{{device.server.key_text(), ContentSource::User}}}));
            device.step(recovering({RecoveryEvent::SubmitRecoveryKey{}}));
            device.answer<effects::identity::IdentityRequest>(
                effects::identity::IdentityResponse{device.server.generated_identity()});
            // A 403 rejects the proof. Retry then completes the workflow with a restart instead of
            // a cancellation, which is the second path back to e-mail entry.
            device.answer_server(reply(403));
            ASSERT_EQ(device.kind(), "recovery: failed: cloud");
            device.step(recovering({RecoveryEvent::Retry{}}));
        } else {
            device.step(recovering({RecoveryEvent::Cancel{}}));
        }
        EXPECT_EQ(device.kind(), "verify email: enter email");
        // The fresh e-mail entry checks the server's health again instead of reusing an earlier
        // result, so the state reads "checking" until that request is answered.
        EXPECT_THAT(request_texts(device.last()), ::testing::Contains("GET healthz"));
        EXPECT_EQ(to_string(device.activity->api_health()), "checking");
        const auto& kind =
            orvella::get<AuthenticatingActivityKind::VerifyEmail>(device.activity->kind().value);
        EXPECT_TRUE(kind.earlier.has_value());
    }
}

TEST(RecoveryHandOver, ACompletedRecoveryCompletesTheActivityWithTheKeyAsTyped) {
    Activity device;
    // The trailing space is accepted when the key is read but must survive to the end; a key
    // written out again from its parsed form would lose it and fail the comparison below.
    const auto typed = device.server.key_text() + " ";
    device.choose_recovery();
    device.answer_server(reply(200));
    device.step(recovering({RecoveryEvent::VerificationCode{
        {verify::verify_code::VerifyCodeEvent::Code{{"123456", ContentSource::User}}}}}));
    device.answer_server(reply(200, device.server.verify_email_reply(ClientAccessState::Pending)));
    device.step(recovering({RecoveryEvent::RecoveryKey{{typed, ContentSource::User}}}));
    device.step(recovering({RecoveryEvent::SubmitRecoveryKey{}}));
    device.answer<effects::identity::IdentityRequest>(
        effects::identity::IdentityResponse{device.server.generated_identity()});
    // Three answers in order: the proof is accepted, the client is fetched as active, and the new
    // identity is written to storage. Each one triggers the next request.
    device.answer_server(reply(200));
    device.answer_server(
        reply(200, api::json::encode(model::testing::sample_snapshot(ClientAccessState::Active))));
    device.answer<effects::storage::StorageRequest>(StorageResponse{StorageResponse::Written{}});
    ASSERT_EQ(device.kind(), "recovery: storing security");

    // Kept because the events below add further steps, while requests issued in this one are still
    // to be answered.
    Probe* storing = &device.last();
    for (std::size_t index = 0; index < storing->request_count(); ++index) {
        if (storing->is_request<effects::secret::SecretRequest>(index)) {
            // The response names the key of the secret it confirms, so it is taken from the
            // request being answered.
            const auto& store = orvella::get<effects::secret::SecretRequest::Store>(
                storing->request<effects::secret::SecretRequest>(index).value);
            ASSERT_TRUE(storing
                            ->answer(index,
                                     effects::secret::SecretResponse{
                                         effects::secret::SecretResponse::Stored{store.secret.key}})
                            .has_value());
            // Accepts whatever number of events the answer yields, unlike answer, which insists on
            // one.
            for (auto& event : storing->take_events()) {
                device.step(std::move(event));
            }
        }
    }
    // The expected time is taken from the same sample the comparison uses, and then given as the
    // clock's answer.
    const auto received = model::testing::sample_cloud_file(
                              model::testing::sample_snapshot(ClientAccessState::Active))
                              .received_at;
    // Addressed to the saved step, because last() may already be a later one after the loop.
    device.answer<effects::time::TimeRequest>(
        effects::time::TimeResponse{effects::time::TimeResponse::Now{received}}, storing);
    const log::testing::RecordCapture capture;
    // Two writes one after the other: the first answer leads to a step with another storage
    // request, which the second call finds through last().
    device.answer<effects::storage::StorageRequest>(StorageResponse{StorageResponse::Written{}});
    device.answer<effects::storage::StorageRequest>(StorageResponse{StorageResponse::Written{}});

    // Fatal, since the lines below dereference the transition.
    ASSERT_TRUE(device.finished.has_value());
    EXPECT_THAT(capture.messages(Level::info),
                ::testing::Contains("account recovery complete, exiting authenticating"));
    const auto& transition = *device.finished;
    ASSERT_TRUE(transition.recovery_key.has_value());
    EXPECT_EQ(transition.recovery_key->text(), typed);
    // The identity stored is the encrypted one from the generation response, not the one the
    // device started with.
    EXPECT_EQ(transition.encrypted.identity(), device.server.new_identity);
    // Recovery hands over an unlocked context, so the generated identity is usable without a
    // further unlock step.
    EXPECT_TRUE(transition.encrypted.is_unlocked());
    EXPECT_EQ(transition.scope, model::testing::sample_scope());
    EXPECT_EQ(transition.security.access_state, ClientAccessState::Active);
    EXPECT_EQ(transition.cloud_file.received_at, received);
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating
