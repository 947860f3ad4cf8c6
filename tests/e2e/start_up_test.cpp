// Start-up of the real core through its byte interface, with a scripted shell answering from an
// in-memory disk and keychain: what the view shows once start-up settles, and exactly what the
// disk and the keychain hold afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/core/effects/storage/files/journals.hpp"
#include "app/core/effects/storage/files/layout.hpp"
#include "app/core/effects/storage/files/state_files.hpp"
#include "app/core/encryption/hash.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/testing/scrypt_work_factor.hpp"
#include "app/core/model/testing/snapshots.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/session_events.hpp"
#include "tests/support/scripted_shell.hpp"

namespace orvella::e2e {
namespace {

using effects::storage::files::CurrentSessionFile;
using effects::storage::files::CurrentSessionStatus;
using effects::storage::files::DeviceFile;
using effects::storage::files::layout::LocalClientScope;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::support::ScriptedShell;

const temporal::time::Instant noon{1'773'144'000, 0};  // 2026-03-10T12:00:00Z

send::Event start_event() {
    return send::launch_production("https://api.orvella.test");
}

LocalClientScope scope() {
    return {effects::environment::RuntimeKind::Production, api::client::details::ShellType::Linux,
            api::id::UserPublicId::from_str("6f1c2a4e-8b1d-4c3e-9a2f-1b2c3d4e5f60").value(),
            api::id::ClientPublicId::from_str("0a1b2c3d-4e5f-4a6b-8c7d-8e9f0a1b2c3d").value()};
}

std::string key(const std::string& item) {
    return to_string(scope()) + "." + item;
}
const std::string identity_path = scope().identity_file_path().path().value;
const std::string cloud_path = scope().cloud_file_path().path().value;
const std::string workspace_file =
    scope().workspace_directory().path().value + "/accepted-workspace.cbor";
const std::string device_id = "0f0e0d0c-0b0a-4908-8706-050403020100";

template <class Record>
std::vector<std::uint8_t> bytes_of(const Record& record) {
    return record.to_payload().value().bytes;
}

void put_session(ScriptedShell& shell, CurrentSessionStatus status) {
    shell.disk.put("current-session.toml",
                   bytes_of(CurrentSessionFile{scope().user, scope().client, status}));
}

// The snapshot a signed-in device keeps of its active client; a stored session resumes only
// with it.
void put_cloud_file(ScriptedShell& shell) {
    shell.disk.put(cloud_path,
                   bytes_of(model::testing::sample_cloud_file(model::testing::sample_snapshot(
                       api::client::ClientAccessState::Active, scope()))));
}

void put_device(ScriptedShell& shell) {
    shell.disk.put("device.toml",
                   bytes_of(DeviceFile{api::id::DevicePublicId::from_str(device_id).value()}));
}

// A protected identity, cheap to open, and the passphrase that opens it.
struct StoredIdentity {
    std::vector<std::uint8_t> bytes;
    std::string passphrase = "correct horse battery staple";
};

StoredIdentity stored_identity() {
    const encryption::testing::ScopedScryptWorkFactor cheap(2);
    StoredIdentity stored;
    auto protected_identity = encryption::passphrase::Identity::generate().serialize(
        encryption::passphrase::Passphrase::from_text(std::string(stored.passphrase)));
    stored.bytes = protected_identity.value().bytes();
    return stored;
}

// A device signed in and active, whose keychain holds the passphrase of its stored identity.
void put_active_session(ScriptedShell& shell, const StoredIdentity& identity) {
    put_device(shell);
    put_session(shell, CurrentSessionStatus::Active);
    put_cloud_file(shell);
    shell.disk.put(identity_path, identity.bytes);
    shell.keychain.put(key("clientToken"), "ct_0123456789abcdef");
    shell.keychain.put(key("clientAccessState"), "active");
    shell.keychain.put(key("encryptionPassphrase"), identity.passphrase);
}

bool stage_is(const view::ViewModel& view, std::size_t stage) {
    return view.stage.value.index() == stage;
}

constexpr std::size_t failed = 1;
constexpr std::size_t authenticating = 2;
constexpr std::size_t authenticated = 3;

TEST(StartUp, AFreshInstallSignsInAndKeepsOnlyTheDeviceFile) {
    ScriptedShell shell(noon);
    shell.send(start_event());
    ASSERT_TRUE(shell.run_until([](const auto& view) { return stage_is(view, authenticating); }));
    const auto view = shell.view();
    EXPECT_EQ(view.scene, view::scene::SceneViewModel::Authenticating);
    EXPECT_THAT(shell.disk.paths(), ElementsAre("device.toml"));
    EXPECT_EQ(DeviceFile::from_payload({shell.disk.at("device.toml")}).value(),
              DeviceFile{api::id::DevicePublicId::from_str(device_id).value()});
    EXPECT_THAT(shell.keychain.keys(), IsEmpty());
}

TEST(StartUp, AStoredActiveSessionIsResumedWithOrWithoutItsPassphrase) {
    const auto identity = stored_identity();
    for (const bool passphrase_held : {true, false}) {
        SCOPED_TRACE(passphrase_held ? "passphrase held" : "passphrase missing");
        ScriptedShell shell(noon);
        put_device(shell);
        put_session(shell, CurrentSessionStatus::Active);
        put_cloud_file(shell);
        shell.disk.put(identity_path, identity.bytes);
        shell.keychain.put(key("clientToken"), "ct_0123456789abcdef");
        shell.keychain.put(key("clientAccessState"), "active");
        if (passphrase_held) {
            shell.keychain.put(key("encryptionPassphrase"), identity.passphrase);
        }
        const auto keys_before = shell.keychain.keys();
        const auto paths_before = shell.disk.paths();

        shell.send(start_event());
        ASSERT_TRUE(
            shell.run_until([](const auto& view) { return stage_is(view, authenticated); }));
        EXPECT_EQ(shell.view().scene, view::scene::SceneViewModel::Active);
        EXPECT_EQ(shell.disk.paths(), paths_before);
        EXPECT_EQ(shell.disk.at(identity_path), identity.bytes);
        EXPECT_EQ(shell.keychain.keys(), keys_before);
    }
}

// A $TZ that names no zone of the database (a POSIX rule, with or without daylight saving) opens
// the stored workspace as any other: the zone is read from the rule or taken from the machine,
// never told as damage to what the device keeps.
TEST(StartUp, APosixTimeZoneRuleOpensTheStoredWorkspace) {
    const auto identity = stored_identity();
    const char* saved = std::getenv("TZ");
    const std::optional<std::string> previous =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    for (const char* rule : {"UTC0", "MID+0:43:34", "CET-1CEST,M3.5.0,M10.5.0/3", "Not/AZone"}) {
        SCOPED_TRACE(rule);
        setenv("TZ", rule, 1);
        ScriptedShell shell(noon);
        put_active_session(shell, identity);

        shell.send(send::in_device_zone(start_event()));
        EXPECT_TRUE(shell.run_until([](const auto& view) {
            return stage_is(view, authenticated) || stage_is(view, failed);
        }));
        EXPECT_TRUE(stage_is(shell.view(), authenticated));
        EXPECT_EQ(shell.view().scene, view::scene::SceneViewModel::Active);
    }
    previous ? setenv("TZ", previous->c_str(), 1) : unsetenv("TZ");
}

// A passphrase without its identity file is left in the keychain: it may be the only copy, and a
// restored identity file needs it. Nothing else of the session is touched.
TEST(StartUp, AMissingIdentityFileLeavesThePassphraseInTheKeychain) {
    ScriptedShell shell(noon);
    put_device(shell);
    put_session(shell, CurrentSessionStatus::Active);
    put_cloud_file(shell);
    shell.keychain.put(key("clientToken"), "ct_0123456789abcdef");
    shell.keychain.put(key("clientAccessState"), "active");
    shell.keychain.put(key("encryptionPassphrase"), "correct horse battery staple");
    const auto keys_before = shell.keychain.keys();

    shell.send(start_event());
    ASSERT_TRUE(shell.run_until([](const auto& view) { return !stage_is(view, 0); }));
    EXPECT_EQ(shell.keychain.keys(), keys_before);
    EXPECT_EQ(shell.keychain.at(key("encryptionPassphrase")), "correct horse battery staple");
}

// The signed-in window shows its active session, whether or not the workspace is ready yet.
bool shows_active_session(const view::ViewModel& view) {
    const auto* session = session_of(view);
    return session != nullptr &&
           orvella::holds_alternative<view::authenticated::AuthenticatedViewModelKind::Active>(
               session->kind.value);
}

// A stored workspace that no longer decodes stops on a screen that says so in a person's words,
// without the file or the decoder's text, and offers the download from the server. Downloading
// keeps the damaged file aside and reads the outbox to carry; a damaged upload there stops on the
// same screen, and downloading again keeps it aside too and asks the server.
TEST(StartUp, ADamagedWorkspaceIsKeptAsideAndDownloadedAgain) {
    const auto identity = stored_identity();
    ScriptedShell shell(noon);
    put_active_session(shell, identity);
    const auto directory = scope().workspace_directory();
    const auto accepted = directory.accepted_workspace().path().value;
    const auto pending = directory.pending_upload(api::ring::RingGeneration(2)).path().value;
    const std::vector<std::uint8_t> damaged{0x01, 0x02, 0x03};
    const std::vector<std::uint8_t> outbox{'u', 'p', 'l', 'o', 'a', 'd'};
    shell.disk.put(accepted, damaged);
    shell.disk.put(pending, outbox);

    shell.send(start_event());
    ASSERT_TRUE(shell.run_until([](const auto& view) { return failed_screen(view) != nullptr; }));
    const auto screen = failed_screen(shell.view())->activity;
    EXPECT_EQ(screen.reason,
              "Your workspace on this device is damaged and cannot be opened. Download it again "
              "from the server; the damaged copy is kept on this device.");
    EXPECT_EQ(screen.restart.label, "Download Again");

    shell.send(screen.restart.event);
    shell.settle();
    ASSERT_NE(failed_screen(shell.view()), nullptr);
    EXPECT_FALSE(shell.disk.has(accepted));
    EXPECT_EQ(shell.disk.at(accepted + ".damaged"), damaged);
    EXPECT_EQ(shell.disk.at(pending), outbox);
    const auto again = failed_screen(shell.view())->activity;
    EXPECT_EQ(again.reason, screen.reason);

    shell.send(again.restart.event);
    ASSERT_TRUE(shell.run_until(shows_active_session));
    shell.settle();
    EXPECT_TRUE(shows_active_session(shell.view()));
    EXPECT_FALSE(shell.disk.has(pending));
    EXPECT_EQ(shell.disk.at(pending + ".damaged"), outbox);
    EXPECT_EQ(shell.disk.at(accepted + ".damaged"), damaged);
    // Nothing stored: the workspace is asked of the server, which this shell leaves unanswered.
    EXPECT_FALSE(shell.unanswered().empty());
}

TEST(StartUp, AnInvalidatedClientIsCleanedUpAndStartUpBeginsAgain) {
    ScriptedShell shell(noon);
    put_device(shell);
    put_session(shell, CurrentSessionStatus::Invalidated);
    shell.disk.put(identity_path, {1, 2, 3});
    shell.disk.put(workspace_file, {4, 5, 6});
    shell.keychain.put(key("clientToken"), "ct_0123456789abcdef");
    shell.keychain.put(key("clientAccessState"), "active");
    shell.keychain.put(key("encryptionPassphrase"), "secret");
    // Another client's item is not this clean-up's business.
    shell.keychain.put("production.linux.other.clientToken", "ct_other");

    shell.send(start_event());
    ASSERT_TRUE(shell.run_until([](const auto& view) { return stage_is(view, authenticating); }));
    EXPECT_THAT(shell.disk.paths(), ElementsAre("device.toml"));
    EXPECT_THAT(shell.keychain.keys(), ElementsAre("production.linux.other.clientToken"));
}

TEST(StartUp, AFailedRemovalKeepsTheMarkerForTheNextStart) {
    ScriptedShell shell(noon);
    put_device(shell);
    put_session(shell, CurrentSessionStatus::Invalidated);
    shell.disk.put(workspace_file, {4, 5, 6});
    shell.script_storage([](const effects::storage::StorageRequest& request)
                             -> std::optional<effects::storage::response::StorageResponse> {
        if (orvella::holds_alternative<effects::storage::StorageRequest::DeleteDir>(
                request.value)) {
            return effects::storage::response::StorageResponse{
                effects::storage::response::StorageResponse::Error{"device busy"}};
        }
        return std::nullopt;
    });
    shell.send(start_event());
    ASSERT_TRUE(shell.run_until([](const auto& view) { return stage_is(view, failed); }));
    // The cause reaches the log; the screen says what happened in a person's words and offers
    // to run the removal again.
    const auto view = shell.view();
    const auto& shown = orvella::get<view::Stage::Failed>(view.stage.value);
    EXPECT_EQ(shown.message,
              "Orvella could not open what it keeps on this device. Try again, or sign in again to "
              "download your workspace from the server.");
    EXPECT_TRUE(shown.retry.has_value());
    EXPECT_THAT(shell.disk.paths(),
                ElementsAre(workspace_file, "current-session.toml", "device.toml"));
}

// Identifiers from current-session.toml name folders that get removed: one that is no UUID makes
// the file unreadable, and nothing is removed on its account; the file itself is kept aside.
TEST(StartUp, ASessionFileWithAnIdentifierThatIsNoUuidRemovesNothing) {
    ScriptedShell shell(noon);
    put_device(shell);
    shell.disk.put_text("current-session.toml",
                        "userPublicId = \"..\"\n"
                        "clientPublicId = \"0a1b2c3d-4e5f-4a6b-8c7d-8e9f0a1b2c3d\"\n"
                        "status = \"invalidated\"\n");
    shell.disk.put(workspace_file, {4, 5, 6});
    shell.send(start_event());
    ASSERT_TRUE(shell.run_until([](const auto& view) { return stage_is(view, authenticating); }));
    EXPECT_THAT(shell.disk.paths(),
                ElementsAre(workspace_file, "current-session.toml.damaged", "device.toml"));
}

// A signed-in device whose stored credentials a credential change left half-way.
struct Interrupted {
    StoredIdentity old_identity = stored_identity();
    StoredIdentity new_identity = [] {
        auto identity = stored_identity();
        identity.passphrase = "a new passphrase";
        const encryption::testing::ScopedScryptWorkFactor cheap(2);
        identity.bytes = encryption::passphrase::Identity::generate()
                             .serialize(encryption::passphrase::Passphrase::from_text(
                                 std::string(identity.passphrase)))
                             .value()
                             .bytes();
        return identity;
    }();
    const std::string pending_path = scope().pending_identity_file_path().path().value;
    const std::string lock_journal = scope().lock_intent_file_path().path().value;
    const std::string change_journal = scope().passphrase_change_intent_file_path().path().value;

    void signed_in(ScriptedShell& shell) const {
        put_device(shell);
        put_session(shell, CurrentSessionStatus::Active);
        put_cloud_file(shell);
        shell.keychain.put(key("clientToken"), "ct_0123456789abcdef");
        shell.keychain.put(key("clientAccessState"), "active");
    }
    encryption::hash::HashValue new_digest() const {
        return encryption::hash::HashValue::from_bytes(new_identity.bytes);
    }
};

bool recovery_offers_retry(const view::ViewModel& view) {
    return view.commands.lock_recovery && view.commands.lock_recovery->retry;
}

// Each checkpoint a lock can stop at: the replay ends locked, with the replacement identity in
// place, the passphrase gone and the journal deleted last.
TEST(StartUp, AnInterruptedLockIsReplayedFromEachCheckpoint) {
    using effects::storage::files::LockIntent;
    using effects::storage::files::LockIntentFile;
    const Interrupted interrupted;
    struct Case {
        std::string name;
        bool replace;
        bool identity_replaced;
        bool pending_left;
        bool passphrase_left;
    };
    const Case cases[] = {
        {"journal written", true, false, true, true},
        {"passphrase deleted", true, false, true, false},
        {"replacement promoted", true, true, false, false},
        {"identity kept", false, false, false, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ScriptedShell shell(noon);
        interrupted.signed_in(shell);
        const LockIntentFile journal{
            1, item.replace ? LockIntent{LockIntent::Replace{interrupted.new_digest()}}
                            : LockIntent{LockIntent::Reuse{}}};
        shell.disk.put(interrupted.lock_journal, bytes_of(journal));
        shell.disk.put(identity_path, item.identity_replaced ? interrupted.new_identity.bytes
                                                             : interrupted.old_identity.bytes);
        if (item.pending_left) {
            shell.disk.put(interrupted.pending_path, interrupted.new_identity.bytes);
        }
        if (item.passphrase_left) {
            shell.keychain.put(key("encryptionPassphrase"), interrupted.old_identity.passphrase);
        }

        shell.send(start_event());
        ASSERT_TRUE(
            shell.run_until([](const auto& view) { return stage_is(view, authenticated); }));
        EXPECT_THAT(shell.disk.paths(),
                    ElementsAre(cloud_path, identity_path, "current-session.toml", "device.toml"));
        EXPECT_EQ(shell.disk.at(identity_path),
                  item.replace ? interrupted.new_identity.bytes : interrupted.old_identity.bytes);
        EXPECT_THAT(shell.keychain.keys(),
                    ElementsAre(key("clientAccessState"), key("clientToken")));
    }
}

TEST(StartUp, AFailedLockStepIsRetriedWithTheViewsCommand) {
    using effects::storage::files::LockIntent;
    using effects::storage::files::LockIntentFile;
    const Interrupted interrupted;
    ScriptedShell shell(noon);
    interrupted.signed_in(shell);
    shell.disk.put(
        interrupted.lock_journal,
        bytes_of(LockIntentFile{1, LockIntent{LockIntent::Replace{interrupted.new_digest()}}}));
    shell.disk.put(identity_path, interrupted.old_identity.bytes);
    shell.disk.put(interrupted.pending_path, interrupted.new_identity.bytes);
    shell.keychain.put(key("encryptionPassphrase"), interrupted.old_identity.passphrase);
    bool refused = false;
    shell.script_storage([&refused](const effects::storage::StorageRequest& request)
                             -> std::optional<effects::storage::response::StorageResponse> {
        if (orvella::holds_alternative<effects::storage::StorageRequest::Rename>(request.value) &&
            !refused) {
            refused = true;
            return effects::storage::response::StorageResponse{
                effects::storage::response::StorageResponse::Error{"disk full"}};
        }
        return std::nullopt;
    });

    shell.send(start_event());
    ASSERT_TRUE(shell.run_until(recovery_offers_retry));
    const auto view = shell.view();
    EXPECT_EQ(view.scene, view::scene::SceneViewModel::Initializing);
    EXPECT_EQ(view.title, "Orvella");
    // The screen offers the same retry as the menu: it is the one way on the window shows.
    EXPECT_EQ(view.stage,
              (view::Stage{view::Stage::Failed{
                  "Orvella could not finish securing this workspace. Your workspace remains "
                  "unavailable until recovery succeeds.",
                  view.commands.lock_recovery->retry}}));
    EXPECT_EQ(view.commands.lock_recovery->retry->label, "Try Again");
    EXPECT_TRUE(view.commands.lock_recovery->retry->enabled);
    // Stopped before the rename: the replacement is still pending and the journal is kept.
    EXPECT_TRUE(shell.disk.has(interrupted.pending_path));
    EXPECT_TRUE(shell.disk.has(interrupted.lock_journal));
    EXPECT_FALSE(shell.keychain.has(key("encryptionPassphrase")));

    shell.send(orvella::get<view::Stage::Failed>(view.stage.value).retry->event);
    ASSERT_TRUE(shell.run_until([](const auto& after) { return stage_is(after, authenticated); }));
    EXPECT_THAT(shell.disk.paths(),
                ElementsAre(cloud_path, identity_path, "current-session.toml", "device.toml"));
    EXPECT_EQ(shell.disk.at(identity_path), interrupted.new_identity.bytes);
    EXPECT_FALSE(shell.view().commands.lock_recovery.has_value());
}

// The saved passphrase tells which identity the change left in force.
TEST(StartUp, AnInterruptedPassphraseChangeIsReplayed) {
    using effects::storage::files::PassphraseChangeIntentFile;
    const Interrupted interrupted;
    struct Case {
        std::string name;
        bool new_passphrase_saved;
    };
    for (const Case& item :
         {Case{"new passphrase saved", true}, Case{"old passphrase saved", false}}) {
        SCOPED_TRACE(item.name);
        ScriptedShell shell(noon);
        interrupted.signed_in(shell);
        shell.disk.put(interrupted.change_journal,
                       bytes_of(PassphraseChangeIntentFile{1, interrupted.new_digest()}));
        shell.disk.put(identity_path, interrupted.old_identity.bytes);
        shell.disk.put(interrupted.pending_path, interrupted.new_identity.bytes);
        const auto& saved =
            item.new_passphrase_saved ? interrupted.new_identity : interrupted.old_identity;
        shell.keychain.put(key("encryptionPassphrase"), saved.passphrase);

        shell.send(start_event());
        ASSERT_TRUE(
            shell.run_until([](const auto& view) { return stage_is(view, authenticated); }));
        EXPECT_THAT(shell.disk.paths(),
                    ElementsAre(cloud_path, identity_path, "current-session.toml", "device.toml"));
        EXPECT_EQ(shell.disk.at(identity_path), saved.bytes);
        EXPECT_EQ(shell.keychain.at(key("encryptionPassphrase")), saved.passphrase);
    }
}

}  // namespace
}  // namespace orvella::e2e
