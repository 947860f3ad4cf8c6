/*
 * Drives the warm boot of the authenticating activity without touching a real disk. Starting it
 * yields a state and a command; a Probe takes the command and shows its requests as text, while
 * the stored file's contents are handed to update() as a CloudFileRead event. The outcome then
 * lands in one of two arms: arm 0 continues with a new state and command, arm 1 finishes with a
 * transition and a last command. Log records are checked beside the requests, so a RecordCapture
 * has to exist before the step whose messages it should hold.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/testing/contexts.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/model/testing/scopes.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating {
namespace {

using api::client::ClientAccessState;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageResponse;
using log::Level;
using log::testing::RecordCapture;
using model::testing::request_texts;
using model::testing::sample_cloud_file;
using model::testing::sample_scope;
using model::testing::sample_snapshot;
using model::testing::sample_system;
using runtime::testing::Probe;
using ::testing::ElementsAre;

// Must agree with the ids in sample_scope(): the activity is started from that scope, and the
// first test expects exactly this path to be read. Changing the client id here alone breaks that
// test.
const std::string cloud_file_path = model::testing::sample_account_directory +
                                    "/clients/22222222-2222-4222-8222-222222222222/cloud.toml";

// Gives each caller a fresh start, so a test can move the state or the command out without
// affecting the next one. The access state passed in is Active, which the completion test relies
// on.
AuthenticatingActivity::Started warm_boot() {
    return AuthenticatingActivity::start_warm_boot({ClientAccessState::Active, std::nullopt},
                                                   model::testing::sample_encrypted_context(),
                                                   sample_scope());
}

// Serializes the snapshot through the cloud file's own to_payload(), so update() receives bytes it
// has to parse, just as with a real read. value() expects serialization to succeed.
StorageReadResponse stored(const api::client::ClientSnapshot& snapshot) {
    return {StorageReadResponse::Found{sample_cloud_file(snapshot).to_payload().value()}};
}

// Differs from sample_scope() in the user id alone, so a mismatch found with it can only come from
// comparing users.
effects::storage::files::layout::LocalClientScope other_user_scope() {
    auto scope = sample_scope();
    scope.user = api::id::UserPublicId::from_str("33333333-3333-4333-8333-333333333333").value();
    return scope;
}

// The counterpart for the client id: the user stays the same, so a check that compared only users
// would let this scope through.
effects::storage::files::layout::LocalClientScope other_client_scope() {
    auto scope = sample_scope();
    scope.client =
        api::id::ClientPublicId::from_str("44444444-4444-4444-8444-444444444444").value();
    return scope;
}

TEST(WarmBoot, ReadsOnlyCloudToml) {
    RecordCapture capture;
    auto started = warm_boot();
    Probe<AuthenticatingEvent> probe(std::move(started.command));
    EXPECT_THAT(request_texts(probe), ElementsAre("read " + cloud_file_path));
    EXPECT_THAT(capture.messages(Level::info),
                ElementsAre("warm boot: reading cloud.toml from disk"));
}

TEST(WarmBoot, CompletesWhenCloudTomlNamesTheStoredClient) {
    // The file may say Pending while the started session says Active. Both runs must finish with
    // Active, so the result follows the state given to start_warm_boot, not the status in the
    // file.
    for (auto status : {ClientAccessState::Pending, ClientAccessState::Active}) {
        SCOPED_TRACE(std::string(api::client::to_string(status)));
        RecordCapture capture;
        const auto snapshot = sample_snapshot(status);
        auto outcome = AuthenticatingActivity::update(
            warm_boot().state, {AuthenticatingEvent::CloudFileRead{stored(snapshot)}},
            sample_system());
        // Guards the get<1> below. A failed ASSERT returns from the whole test, so a failure with
        // Pending also skips the Active run.
        ASSERT_FALSE(outcome.is_continuing());
        // A non-const reference, because the command is moved out of it further down.
        auto& finished = orvella::get<1>(outcome.arm);
        EXPECT_EQ(finished.transition.cloud_file, sample_cloud_file(snapshot));
        EXPECT_EQ(finished.transition.scope, sample_scope());
        EXPECT_EQ(finished.transition.security.access_state, ClientAccessState::Active);
        EXPECT_EQ(finished.transition.recovery_key, std::nullopt);
        Probe<AuthenticatingEvent> probe(std::move(finished.command));
        EXPECT_THAT(request_texts(probe), ElementsAre("render"));
        EXPECT_THAT(capture.messages(Level::info),
                    ::testing::Contains("warm boot: cloud.toml found, exiting authentication"));
    }
}

// Anything but a matching cloud.toml leaves the warm boot: stale files restart verification,
// another account's snapshot is a failure.
TEST(WarmBoot, AnythingElseLeavesTheWarmBoot) {
    struct Case {
        std::string name;
        StorageReadResponse response;
        std::string display;
        Level level;
        std::string record;
    };
    const std::string restart = "authenticating: verify email: enter email; api health checking";
    const std::string mismatch =
        "authenticating: unexpected failure: local cloud snapshot does not match the selected "
        "account; api health checking";
    // The two unusable reads restart verification and differ in level: a missing file is a
    // warning, a read error an error. The two foreign snapshots parse well but name another client
    // or user, so they end in the mismatch text instead.
    const std::vector<Case> cases = {
        {"missing",
         {StorageReadResponse::NotFound{}},
         restart,
         Level::warn,
         "warm boot: cloud.toml missing — stale credentials, restarting verify-email"},
        {"unreadable",
         {StorageReadResponse::ReadError{"permission denied"}},
         restart,
         Level::error,
         "warm boot: cloud.toml parse error: permission denied — stale credentials, restarting "
         "verify-email"},
        {"another client", stored(sample_snapshot(ClientAccessState::Joined, other_client_scope())),
         mismatch, Level::error, "warm boot: cloud.toml does not match current-session.toml"},
        {"another user", stored(sample_snapshot(ClientAccessState::Active, other_user_scope())),
         mismatch, Level::error, "warm boot: cloud.toml does not match current-session.toml"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Created anew for each case, so records of earlier cases don't add to the count checked
        // at the end.
        RecordCapture capture;
        auto outcome = AuthenticatingActivity::update(
            warm_boot().state, {AuthenticatingEvent::CloudFileRead{item.response}},
            sample_system());
        // Even the mismatch failure stays in the continuing arm: the activity remains on screen
        // with its message rather than finishing.
        ASSERT_TRUE(outcome.is_continuing());
        const auto& activity = orvella::get<0>(outcome.arm).state;
        EXPECT_EQ(activity.display_text(), item.display);
        Probe<AuthenticatingEvent> probe(std::move(orvella::get<0>(outcome.arm).command));
        // The expected text also selects the branch: only the restart cases hold a VerifyEmail
        // state to inspect.
        if (item.display == restart) {
            // A stale file restarts verification with a new probe, keeping the identity.
            EXPECT_THAT(request_texts(probe), ElementsAre("render", "GET healthz"));
            const auto& verifying =
                orvella::get<AuthenticatingActivityKind::VerifyEmail>(activity.kind().value);
            // Must come before the dereferences of earlier, which would be undefined on an empty
            // optional.
            ASSERT_TRUE(verifying.earlier.has_value());
            EXPECT_EQ(verifying.earlier->scope, sample_scope());
            EXPECT_FALSE(verifying.screen.local_client_is_new());
        } else {
            // The failure asks whether the server answers, to start over once it does.
            EXPECT_THAT(request_texts(probe), ElementsAre("render", "GET healthz"));
        }
        // Filtering by level leaves out the info record written when the boot starts, so exactly
        // one record at the case's level is expected.
        const auto records = capture.messages(item.level);
        ASSERT_EQ(records.size(), 1U);
        if (item.record.empty()) {
            EXPECT_THAT(records[0], ::testing::StartsWith("warm boot: cloud.toml parse error: "));
        } else {
            EXPECT_EQ(records[0], item.record);
        }
    }
}

// A cloud.toml that no longer parses is kept aside, not overwritten by the next sign-in, and the
// sign-in says why it is shown.
TEST(WarmBoot, ADamagedCloudTomlIsSetAsideAndTheSignInSaysWhy) {
    // The bytes "x=" are a key without a value, which is not valid TOML. The read itself succeeds
    // with Found, so the failure arises in parsing, unlike the ReadError case above.
    auto outcome = AuthenticatingActivity::update(
        warm_boot().state,
        {AuthenticatingEvent::CloudFileRead{{StorageReadResponse::Found{{{'x', '='}}}}}},
        sample_system());
    ASSERT_TRUE(outcome.is_continuing());
    const auto& activity = orvella::get<0>(outcome.arm).state;
    Probe<AuthenticatingEvent> probe(std::move(orvella::get<0>(outcome.arm).command));
    // Cuts the path at its last slash, leaving the client's directory without a trailing slash, as
    // the list request prints it.
    const auto client_directory = cloud_file_path.substr(0, cloud_file_path.rfind('/'));
    EXPECT_THAT(request_texts(probe),
                ElementsAre("list " + client_directory, "render", "GET healthz"));
    // Request 0 is the directory listing. The rename is issued only once that is answered; with an
    // empty listing, the file gets the plain ".damaged" suffix, so cloud.toml becomes
    // cloud.toml.damaged.
    ASSERT_TRUE(probe.answer(0, StorageResponse{StorageResponse::Listed{{}}}));
    EXPECT_EQ(request_texts(probe).back(),
              "rename " + cloud_file_path + " " + cloud_file_path + ".damaged");
    const auto& verifying =
        orvella::get<AuthenticatingActivityKind::VerifyEmail>(activity.kind().value);
    // The earlier identity survives even though the file could not be parsed, so it cannot have
    // come from the file.
    ASSERT_TRUE(verifying.earlier.has_value());
    const auto& entry =
        orvella::get<verify::enter_email::EnterEmailScreen>(verifying.screen.stage().value);
    EXPECT_TRUE(
        orvella::holds_alternative<verify::enter_email::EnterEmailWarning::StoredSessionDamaged>(
            entry.warning.value));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating
