// A signed-in device against the local server through the core's byte interface: a restart that
// resumes the stored session, unlocking with the passphrase, logging out, and a poke that makes
// the device poll and store its new snapshot. After each, exactly what the device stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/scenario.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/support/http_transport.hpp"

namespace orvella::e2e {
namespace {

using effects::storage::files::CurrentSessionStatus;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using view::scene::SceneViewModel;

std::vector<std::string> requests_after(const ScriptedShell& shell, const LocalServer& server,
                                        std::size_t skipped) {
    auto sent = requests(shell, server);
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(skipped));
    return sent;
}

const std::string passphrase = "correct horse battery staple";

// A registered device started again after a passphrase change: its identity file is protected
// under the passphrase and the keychain does not hold it, so the session starts locked. The
// device's scope.
LocalClientScope start_locked(ScriptedShell& shell, const LocalServer& server) {
    using encryption::passphrase::Identity;
    using encryption::passphrase::Passphrase;
    register_account(shell, server, ada_email);
    const auto scope = stored_scope(shell);
    shell.restart();
    const encryption::testing::ScopedScryptWorkFactor cheap(2);
    const auto path = scope.identity_file_path().path().value;
    const auto stored =
        encryption::encrypted_payload::EncryptedPayload::from_bytes(shell.disk.at(path)).value();
    const auto identity = Identity::deserialize(stored, Passphrase::from_text("")).value();
    shell.disk.put(
        path, identity.serialize(Passphrase::from_text(std::string(passphrase))).value().bytes());
    shell.send(send::launch(server));
    if (!reaches(shell, SceneViewModel::Active)) {
        throw std::runtime_error("the restarted device never resumed its session");
    }
    return scope;
}

void submit(ScriptedShell& shell, const std::string& text) {
    shell.send(send::passphrase(text));
    shell.send(send::submit_passphrase());
}

// The passphrase entry of the locked screen, as the signed-in window shows it; none when the
// screen shows another step.
std::optional<view::authenticated::locked::UnlockStageViewModel::EnterPassphrase> unlock_entry(
    ScriptedShell& shell) {
    const auto view = shell.view();
    const auto* session = orvella::get_if<view::Stage::Authenticated>(&view.stage.value);
    if (session == nullptr) {
        return std::nullopt;
    }
    const auto* locked = orvella::get_if<view::authenticated::AuthenticatedViewModelKind::Locked>(
        &session->session->kind.value);
    if (locked == nullptr) {
        return std::nullopt;
    }
    const auto* entry =
        orvella::get_if<view::authenticated::locked::UnlockStageViewModel::EnterPassphrase>(
            &locked->activity.stage.value);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return *entry;
}

TEST(Session, ARestartResumesTheStoredSessionWithoutSigningIn) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    const auto scope = stored_scope(shell);
    const auto paths = shell.disk.paths();
    const auto keys = shell.keychain.keys();
    const auto before = cloud_file(shell, scope);
    const auto sent = requests(shell, server).size();

    shell.restart();
    shell.advance(std::chrono::minutes(5));
    shell.send(send::launch(server));
    ASSERT_TRUE(reaches(shell, SceneViewModel::Active));
    shell.settle();
    const auto after = requests_after(shell, server, sent);
    EXPECT_THAT(after, IsSupersetOf({"GET v2/client", "GET v2/client/session"}));
    EXPECT_THAT(after, Not(Contains("GET healthz")));
    EXPECT_THAT(after, Not(Contains("POST v2/auth/verify")));
    EXPECT_TRUE(shell.streaming());
    EXPECT_EQ(shell.disk.paths(), paths);
    EXPECT_EQ(shell.keychain.keys(), keys);
    EXPECT_EQ(current_session(shell)->status, CurrentSessionStatus::Active);
    // The poll at start stored the snapshot again, stamped with the later time.
    EXPECT_GT(cloud_file(shell, scope)->received_at, before->received_at);
}

TEST(Session, ALockedDeviceUnlocksWithItsPassphraseAfterWrongOnes) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    const auto scope = start_locked(shell, server);
    const auto passphrase_key = keychain_key(scope, "encryptionPassphrase");
    const auto empty = unlock_entry(shell);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->passphrase.display, view::components::text::TextInputDisplay::Masked);
    EXPECT_FALSE(empty->submit.enabled);
    EXPECT_FALSE(empty->error.has_value());
    for (const auto* wrong : {"wrong horse", "tired horse"}) {
        submit(shell, wrong);
        shell.settle();
        EXPECT_FALSE(shell.keychain.has(passphrase_key)) << wrong;
        const auto entry = unlock_entry(shell);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->error, "Incorrect passphrase. Try again.");
    }
    submit(shell, passphrase);
    ASSERT_TRUE(shell.run_until([&](const auto&) { return shell.keychain.has(passphrase_key); }));
    EXPECT_EQ(shell.keychain.at(passphrase_key), passphrase);
    EXPECT_THAT(shell.keychain.keys(),
                ElementsAre(keychain_key(scope, "clientAccessState"),
                            keychain_key(scope, "clientToken"), passphrase_key));
}

TEST(Session, ThreeWrongPassphrasesRefuseEvenTheRightOne) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    const auto scope = start_locked(shell, server);
    for (const auto* wrong : {"wrong horse", "tired horse", "lame horse"}) {
        submit(shell, wrong);
        shell.settle();
    }
    const auto exhausted = unlock_entry(shell);
    ASSERT_TRUE(exhausted.has_value());
    EXPECT_EQ(exhausted->error, "Too many failed attempts.");
    submit(shell, passphrase);
    shell.settle();
    EXPECT_FALSE(shell.keychain.has(keychain_key(scope, "encryptionPassphrase")));
    const auto refused = unlock_entry(shell);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->submit.enabled);

    // Logging out stays open to a device that used up its attempts.
    shell.send(send::log_out());
    ASSERT_TRUE(reaches(shell, SceneViewModel::Authenticating));
    EXPECT_EQ(current_session(shell)->status, CurrentSessionStatus::LoggedOut);
}

TEST(Session, LoggingOutForgetsTheCredentialsAndEndsTheServerSession) {
    LocalServer server;
    ScriptedShell shell(server, device(1));
    register_account(shell, server, ada_email);
    const auto scope = stored_scope(shell);
    const auto token = shell.keychain.at(keychain_key(scope, "clientToken"));
    const auto sent = requests(shell, server).size();

    // The window's own sign-out command.
    const auto signed_in = shell.view();
    const auto& session = *orvella::get<view::Stage::Authenticated>(signed_in.stage.value).session;
    EXPECT_EQ(session.logout.label, "Sign Out");
    shell.send(session.logout.event);
    // Until the server has ended the session, the window shows the sign-out under way.
    const auto signing_out = shell.view();
    EXPECT_EQ(signing_out.scene, SceneViewModel::Initializing);
    EXPECT_EQ(signing_out.stage, (view::Stage{view::Stage::Loading{"Signing out…"}}));
    EXPECT_TRUE(orvella::holds_alternative<view::badge::ApplicationBadgeViewModel::Preserve>(
        signing_out.badge.value));
    ASSERT_TRUE(reaches(shell, SceneViewModel::Authenticating));
    const auto signed_out = shell.view();
    const auto& activity =
        *orvella::get<view::Stage::Authenticating>(signed_out.stage.value).activity;
    EXPECT_EQ(activity.heading, "Enter Your Email");
    EXPECT_EQ(activity.stage.value.index(), 0u);
    EXPECT_THAT(requests_after(shell, server, sent), Contains("DELETE v2/client/session"));
    EXPECT_LT(*last_status(shell, server, "DELETE v2/client/session"), 300);
    EXPECT_EQ(current_session(shell)->status, CurrentSessionStatus::LoggedOut);
    // The client's folder stays; its credentials and the workspace go.
    EXPECT_THAT(shell.disk.paths(), ElementsAre(scope.cloud_file_path().path().value,
                                                scope.identity_file_path().path().value,
                                                current_session_path(), device_path()));
    EXPECT_THAT(shell.keychain.keys(), IsEmpty());

    // The server no longer takes the withdrawn token.
    const auto poll = testing::support::perform_http(
        {"GET", server.base_url() + "/v2/client", {{"authorization", "Bearer " + token}}, {}});
    EXPECT_EQ(orvella::get<effects::http::HttpResult::Ok>(poll.value).response.status, 401);
}

TEST(Session, APokeMakesTheOtherDevicePollAndStoreItsNewSnapshot) {
    LocalServer server;
    ScriptedShell first(server, device(1));
    register_account(first, server, ada_email);
    const auto scope = stored_scope(first);
    const auto before = cloud_file(first, scope);
    const auto sent = requests(first, server).size();
    first.advance(std::chrono::minutes(2));
    server.advance(std::chrono::minutes(1));

    // Another device registering is a change of the account: the server pokes the first.
    ScriptedShell second(server, device(2));
    sign_in(second, server, ada_email);
    ASSERT_TRUE(second.run_until([](const view::ViewModel& view) {
        return orvella::holds_alternative<view::Stage::Authenticated>(view.stage.value);
    }));
    first.settle();

    const auto polls = requests_after(first, server, sent);
    EXPECT_THAT(polls, Not(IsEmpty()));
    EXPECT_THAT(polls, Each(std::string("GET v2/client")));
    const auto after = cloud_file(first, scope);
    EXPECT_GT(after->received_at, before->received_at);
    EXPECT_EQ(after->snapshot.client(), before->snapshot.client());
    // The workspace was downloaded at sign-in: its accepted copy and the ring it is filed under.
    EXPECT_THAT(
        first.disk.paths(),
        ElementsAre(
            scope.cloud_file_path().path().value, scope.identity_file_path().path().value,
            scope.workspace_directory().accepted_workspace().path().value,
            scope.workspace_directory().ring_file(api::ring::RingGeneration(1)).path().value,
            current_session_path(), device_path()));
}

}  // namespace
}  // namespace orvella::e2e
