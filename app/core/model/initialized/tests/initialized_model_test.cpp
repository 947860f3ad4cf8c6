/*
 * Drives the model of the initialized phase through its three kinds, which the tests read by
 * index: 0 while signing in, 1 while signed in, 2 while the removal marker is being written. State
 * goes into the model's functions by move and comes back in an outcome with two arms: arm 0 holds
 * the continuing state and its command, arm 1 the transition that ends the phase and its command.
 * The tests list the requests of a command through a probe and pass storage answers and time
 * events in by hand.
 */
#include "app/core/model/initialized/initialized_model.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized {
namespace {

using api::auth::authentication::ClientAuthenticationError;
using authenticated::AuthenticatedTransition;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using model::testing::sample_key_prefix;
using model::testing::sample_scope;
using model::testing::sample_system;
using runtime::Command;
using runtime::testing::Probe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The warm boot's answer: a cloud.toml naming the sample scope's client.
InitializedEvent stored_cloud_file_read() {
    using effects::storage::response::StorageReadResponse;
    auto payload = model::testing::sample_cloud_file(
                       model::testing::sample_snapshot(api::client::ClientAccessState::Active))
                       .to_payload()
                       .value();
    return {InitializedEvent::Authenticating{
        authenticating::AuthenticatingEvent{authenticating::AuthenticatingEvent::CloudFileRead{
            {StorageReadResponse::Found{std::move(payload)}}}}}};
}

// A warm start does not sign in at once: it stays in kind 0 until the stored cloud file is read,
// so that answer is fed to update here. The start's own command is dropped, which leaves its time
// check unasked.
InitializedModel authenticated_model() {
    auto started = InitializedModel::start_authenticated(
        sample_system(), {api::client::ClientAccessState::Active, std::nullopt},
        model::testing::sample_encrypted_context(), sample_scope());
    auto outcome = InitializedModel::update(std::move(started.state), stored_cloud_file_read());
    return std::move(orvella::get<0>(outcome.arm).state);
}

// Reaches kind 2 by ending a session through account deletion. The command that would write the
// marker is dropped, so the caller supplies the outcome of the write as an event.
InitializedModel marking_model() {
    auto outcome = InitializedModel::complete_authenticated(
        sample_system(), {AuthenticatedTransition::AccountDeleted{sample_scope()}},
        Command<InitializedEvent>::done());
    return std::move(orvella::get<0>(outcome.arm).state);
}

TEST(InitializedModel, StartingRunsTheActivityAndTheFirstTimeCheck) {
    RecordCapture capture;
    auto fresh = InitializedModel::start_authenticating(sample_system(), std::nullopt);
    Probe<InitializedEvent> fresh_probe(std::move(fresh.command));
    // The time check shows as "now" with no "timezone" before it, which is how fetch_time behaves
    // for an overridden zone.
    EXPECT_THAT(request_texts(fresh_probe), ElementsAre("render", "GET healthz", "now"));
    EXPECT_EQ(fresh.state.kind().index(), 0U);

    auto warm = InitializedModel::start_authenticated(
        sample_system(), {api::client::ClientAccessState::Active, std::nullopt},
        model::testing::sample_encrypted_context(), sample_scope());
    Probe<InitializedEvent> warm_probe(std::move(warm.command));
    // Unlike the fresh start, the warm boot asks for no render or health check here, just the
    // stored file and the instant.
    EXPECT_THAT(request_texts(warm_probe),
                ElementsAre("read " + model::testing::sample_account_directory +
                                "/clients/22222222-2222-4222-8222-222222222222/cloud.toml",
                            "now"));
    EXPECT_THAT(capture.messages(Level::info),
                ::testing::IsSupersetOf(
                    {"initialized: transitioning to authenticating: verify email: enter email; api "
                     "health checking",
                     "initialized: warm boot, transitioning to authenticating: reading cloud.toml; "
                     "api health checking"}));

    // The read alone moves the model on: the "now" request in the probe stays unanswered.
    auto outcome = InitializedModel::update(std::move(warm.state), stored_cloud_file_read());
    ASSERT_TRUE(outcome.is_continuing());
    const auto& kind = orvella::get<0>(outcome.arm).state.kind();
    ASSERT_EQ(kind.index(), 1U);
    const auto& signed_in = *orvella::get<1>(kind);
    EXPECT_EQ(signed_in.session().scope, sample_scope());
    EXPECT_EQ(signed_in.session().snapshot.client().id, sample_scope().client);
    // The stored file restores who is signed in, but the session starts locked, with three
    // attempts left.
    EXPECT_EQ(signed_in.display_text(), "authenticated: locked: locked (3 attempts remaining)");
}

// After a rejection the activity restarts with the reason the server gave, as its notice.
TEST(InitializedModel, ARejectedSessionRestartsSigningInWithTheReason) {
    auto outcome = InitializedModel::complete_authenticated(
        sample_system(),
        {AuthenticatedTransition::AuthenticationRejected{
            model::testing::sample_encrypted_context(), sample_scope(),
            ClientAuthenticationError::Expired, false}},
        Command<InitializedEvent>::done());
    ASSERT_TRUE(outcome.is_continuing());
    const auto& kind = orvella::get<0>(outcome.arm).state.kind();
    ASSERT_EQ(kind.index(), 0U);
    const auto& activity = *orvella::get<0>(kind);
    EXPECT_EQ(activity.auth_rejection(), ClientAuthenticationError::Expired);
    const auto& verifying = orvella::get<authenticating::AuthenticatingActivityKind::VerifyEmail>(
        activity.kind().value);
    // The scope of the rejected session is handed on as the earlier one, so the new sign-in starts
    // with knowledge of the client used before and does not call it new.
    ASSERT_TRUE(verifying.earlier.has_value());
    EXPECT_EQ(verifying.earlier->scope, sample_scope());
    EXPECT_FALSE(verifying.screen.local_client_is_new());
}

// How the signed-in session's end is handled, by its transition.
TEST(InitializedModel, TheEndOfTheSignedInSessionDecidesWhatComesNext) {
    struct Case {
        std::string name;
        AuthenticatedTransition transition;
        // -1: the phase ends with a restart; otherwise the kind it continues in.
        int kind;
        std::vector<std::string> requests;
    };
    // The reason chooses between signing in again and the removal marker; when signing in again,
    // the last flag adds the deletion of the client token, as the cases below show.
    auto rejected = [](std::optional<ClientAuthenticationError> reason, bool token) {
        return AuthenticatedTransition{AuthenticatedTransition::AuthenticationRejected{
            model::testing::sample_encrypted_context(), sample_scope(), reason, token}};
    };
    const auto access_state = "secret delete " + sample_key_prefix + ".clientAccessState";
    const auto token = "secret delete " + sample_key_prefix + ".clientToken";
    std::vector<Case> cases;
    // A logout ends the phase at once and adds no request of its own to the done command passed
    // in.
    cases.push_back({"logged out", {AuthenticatedTransition::LoggedOut{}}, -1, {}});
    cases.push_back({"account deleted",
                     {AuthenticatedTransition::AccountDeleted{sample_scope()}},
                     2,
                     {"write current-session.toml", "render"}});
    // For these five reasons the model writes the marker first and restarts later. The token flag
    // is set, yet no secret is deleted at this step.
    for (auto reason :
         {ClientAuthenticationError::Revoked, ClientAuthenticationError::ManualRevoke,
          ClientAuthenticationError::RecoveryRevokeAll, ClientAuthenticationError::AccountDeleted,
          ClientAuthenticationError::LocalClientMissing}) {
        cases.push_back({"ends the client: " + std::string(to_string(reason)),
                         rejected(reason, true),
                         2,
                         {"write current-session.toml", "render"}});
    }
    // These five return to signing in without ending the phase. The document is reset and the
    // stored access state deleted, and the token too because the flag is set.
    for (auto reason : {ClientAuthenticationError::Invalid, ClientAuthenticationError::Expired,
                        ClientAuthenticationError::Inactive, ClientAuthenticationError::Pending,
                        ClientAuthenticationError::Other}) {
        cases.push_back({"rejected with token: " + std::string(to_string(reason)),
                         rejected(reason, true),
                         0,
                         {"render", "GET healthz", "document reset", access_state, token}});
    }
    // A missing reason is treated like the five above; with the flag off, the token deletion drops
    // out and the rest stays the same.
    cases.push_back({"rejected without reason or token",
                     rejected(std::nullopt, false),
                     0,
                     {"render", "GET healthz", "document reset", access_state}});

    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        auto outcome = InitializedModel::complete_authenticated(
            sample_system(), std::move(item.transition), Command<InitializedEvent>::done());
        // The fold runs just the function for the arm that is held, so both must return an int:
        // the kind's index, or -1 for the end of the phase. The command comes out beside it in
        // either case.
        auto [kind, command] = std::move(outcome).fold(
            [](InitializedModel model) { return static_cast<int>(model.kind().index()); },
            [](InitializedTransition transition) {
                const auto& restart =
                    orvella::get<InitializedTransition::Restart>(transition.value);
                EXPECT_EQ(restart.launch.environment.api_base_url.value,
                          "https://api.orvella.test");
                // The whole selection is compared, so an overridden zone must come back
                // overridden.
                EXPECT_EQ(restart.timezone, sample_system().timezone);
                return -1;
            });
        EXPECT_EQ(kind, item.kind);
        Probe<InitializedEvent> probe(std::move(command));
        EXPECT_THAT(request_texts(probe), ElementsAreArray(item.requests));
    }
}

TEST(InitializedModel, EventsForAnotherKindAreDropped) {
    RecordCapture capture;
    // The logout is meant for kind 1 while the model is in kind 2; the event is dropped with a
    // warning and does not end the phase.
    auto outcome = InitializedModel::update(
        marking_model(), {InitializedEvent::Authenticated{authenticated::AuthenticatedEvent{
                             authenticated::AuthenticatedEvent::Logout{}}}});
    ASSERT_TRUE(outcome.is_continuing());
    EXPECT_EQ(orvella::get<0>(outcome.arm).state.kind().index(), 2U);
    EXPECT_THAT(
        capture.messages(Level::warn),
        ElementsAre("authenticated event received outside authenticated kind, ignoring event"));
}

TEST(InitializedModel, TheMarkerEndsThePhase) {
    using effects::storage::response::StorageWriteResponse;
    using marking_client_invalidated::MarkingClientInvalidatedEvent;
    // A single successful write is enough to end the phase, with a restart rather than a failure.
    auto stored = InitializedModel::update(
        marking_model(),
        {InitializedEvent::MarkingClientInvalidated{{{StorageWriteResponse::Written{}}}}});
    ASSERT_FALSE(stored.is_continuing());
    EXPECT_TRUE(orvella::holds_alternative<InitializedTransition::Restart>(
        orvella::get<1>(stored.arm).transition.value));

    auto model = marking_model();
    const MarkingClientInvalidatedEvent refused{{StorageWriteResponse::WriteError{"disk full"}}};
    // Three refused writes leave the model in the continuing arm; the fourth, sent after the loop,
    // ends the phase. The state is moved into update, so it must be taken back from the outcome on
    // every round.
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto retried = InitializedModel::update(
            std::move(model), {InitializedEvent::MarkingClientInvalidated{refused}});
        model = std::move(orvella::get<0>(retried.arm).state);
    }
    auto failed = InitializedModel::update(std::move(model),
                                           {InitializedEvent::MarkingClientInvalidated{refused}});
    ASSERT_FALSE(failed.is_continuing());
    EXPECT_EQ(
        orvella::get<InitializedTransition::Failed>(orvella::get<1>(failed.arm).transition.value)
            .message,
        "failed to safely prepare this device for client removal");
}

// A deleted account, here or elsewhere, restarts after the clean-up marker with the notice, and
// the sign-in that follows says so until the person types an address.
TEST(InitializedModel, ADeletedAccountRestartsIntoASignInThatSaysSo) {
    using authenticating::AuthenticatingActivityKind;
    using authenticating::verify::enter_email::EnterEmailEvent;
    using authenticating::verify::enter_email::EnterEmailScreen;
    using authenticating::verify::enter_email::EnterEmailWarning;
    using effects::storage::response::StorageWriteResponse;
    struct Case {
        std::string name;
        AuthenticatedTransition conclusion;
        bool account_deleted;
    };
    auto rejected = [](ClientAuthenticationError reason) {
        return AuthenticatedTransition{AuthenticatedTransition::AuthenticationRejected{
            model::testing::sample_encrypted_context(), sample_scope(), reason, true}};
    };
    // The first two differ in where the deletion was learned, from the transition or from the
    // rejection reason, and must set the same flag. The revoked client takes the same path through
    // the marker but without the flag, so the notice is not tied to the marker.
    std::vector<Case> cases;
    cases.push_back(
        {"deleted here", {AuthenticatedTransition::AccountDeleted{sample_scope()}}, true});
    cases.push_back(
        {"deleted elsewhere", rejected(ClientAuthenticationError::AccountDeleted), true});
    cases.push_back({"client revoked", rejected(ClientAuthenticationError::Revoked), false});
    for (auto& item : cases) {
        SCOPED_TRACE(item.name);
        auto marking = InitializedModel::complete_authenticated(
            sample_system(), std::move(item.conclusion), Command<InitializedEvent>::done());
        // The tests do not see the flag while the marker is being written; a successful write
        // brings it out in the restart.
        auto stored = InitializedModel::update(
            std::move(orvella::get<0>(marking.arm).state),
            {InitializedEvent::MarkingClientInvalidated{{{StorageWriteResponse::Written{}}}}});
        ASSERT_FALSE(stored.is_continuing());
        const auto& restart = orvella::get<InitializedTransition::Restart>(
            orvella::get<1>(stored.arm).transition.value);
        EXPECT_EQ(restart.account_deleted, item.account_deleted);

        auto started = InitializedModel::start_authenticating(sample_system(), std::nullopt, false,
                                                              restart.account_deleted);
        const auto& activity = *orvella::get<0>(started.state.kind());
        const auto& entry = orvella::get<EnterEmailScreen>(
            orvella::get<AuthenticatingActivityKind::VerifyEmail>(activity.kind().value)
                .screen.stage()
                .value);
        EXPECT_EQ(
            orvella::holds_alternative<EnterEmailWarning::AccountDeleted>(entry.warning.value),
            item.account_deleted);
    }

    // The content is marked as coming from the user, and a single letter is enough to clear the
    // notice; the address need not be complete.
    auto notice = EnterEmailScreen::make("", {EnterEmailWarning::AccountDeleted{}});
    auto cleared = EnterEmailScreen::update(
        std::move(notice),
        {EnterEmailEvent::Email{{"a", forms::forms::text::content::ContentSource::User}}});
    EXPECT_EQ(orvella::get<0>(cleared.arm).state.warning,
              EnterEmailWarning{EnterEmailWarning::None{}});
}

// The system context is taken in every kind; a date it cannot compute ends the phase.
TEST(InitializedModel, TheSystemContextRunsInEveryKindAndItsFailureEndsThePhase) {
    const system::SystemContextEvent changed{system::SystemContextEvent::TimeChanged{}};
    std::vector<InitializedModel> models;
    models.push_back(InitializedModel::start_authenticating(sample_system(), std::nullopt).state);
    models.push_back(authenticated_model());
    models.push_back(marking_model());
    for (auto& model : models) {
        // Read before the model is moved into update, as the moved-from model can no longer be
        // relied on for it.
        const auto kind = model.kind().index();
        auto outcome =
            InitializedModel::update(std::move(model), {InitializedEvent::SystemContext{changed}});
        ASSERT_TRUE(outcome.is_continuing());
        EXPECT_EQ(orvella::get<0>(outcome.arm).state.kind().index(), kind);
        Probe<InitializedEvent> probe(std::move(orvella::get<0>(outcome.arm).command));
        // The answer to a time change is a check alone, without a render: nothing is known to have
        // changed until the instant arrives.
        EXPECT_THAT(request_texts(probe), ElementsAre("now"));
    }

    auto model = InitializedModel::start_authenticating(
        sample_system({system::SelectedTimezone::Device{
            temporal::timezone::Timezone::from_str("Pacific/Kiritimati").value()}}),
        std::nullopt);
    // The failed zone lookup keeps Kiritimati, 14 hours ahead of UTC, where this instant lies past
    // the end of the calendar. The phase is read from the model itself; with another number the
    // event would be ignored and no error would arise.
    const system::SystemContextEvent beyond{system::SystemContextEvent::TimeFetched{
        {temporal::time::kLastCalendarSecond, 0},
        {effects::time::timezone::TimezoneResponse::Failed{"unknown"}},
        system::NextCheck::AlreadyScheduled,
        model.state.system().phase}};
    auto outcome =
        InitializedModel::update(std::move(model.state), {InitializedEvent::SystemContext{beyond}});
    ASSERT_FALSE(outcome.is_continuing());
    auto& finished = orvella::get<1>(outcome.arm);
    // Just the fixed opening is compared; the text of the date error follows it.
    EXPECT_THAT(orvella::get<InitializedTransition::Failed>(finished.transition.value).message,
                ::testing::StartsWith("Could not update the calendar: "));
    // The system context returns its error without a command, so this render is added outside it
    // as the phase ends.
    Probe<InitializedEvent> probe(std::move(finished.command));
    EXPECT_THAT(request_texts(probe), ElementsAre("render"));
}

}  // namespace
}  // namespace orvella::model::initialized
