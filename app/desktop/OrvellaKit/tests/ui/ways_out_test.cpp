// The places a person used to get stuck, taken as a person takes them in the real application
// against the local server: locking and unlocking twice with a passphrase typed straight into the
// sheet (a space in it must not press a button), a confirmation that goes astray said at once,
// changing the passphrase; a device rejected, then admitted, and another signing out from its
// approval wait through the sign-in window's menu, then signing in again to be admitted; and a
// sign-in tried while the server is down that starts over by itself once the server is back. Every
// step is kept as a screenshot of the whole screen, and every flow must end with no sheet or dialog
// left open. Run through tests/support/private_desktop_session.sh, which starts the display and the
// Secret Service.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/lock_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/peer_process.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using WaysOut = AppSession;

const QString application_menu = QStringLiteral("app.application.menu");
const QString locked_input = QStringLiteral("auth.locked.passphrase.input");

// Whether the window in front shows a label whose text passes `matches`.
template <class Matches>
bool front_shows_label(Matches matches) {
    auto* front = front_window();
    if (front == nullptr) {
        return false;
    }
    const auto labels = front->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->isVisible() && label->window() == front && matches(label->text());
    });
}

// Whether the window in front shows a label with exactly this text.
bool front_shows(const QString& text) {
    return front_shows_label([&](const QString& shown) { return shown == text; });
}

// Whether the window in front shows a label whose text begins so.
bool front_shows_beginning(const QString& text) {
    return front_shows_label([&](const QString& shown) { return shown.startsWith(text); });
}

// Whether the window in front shows a label whose text holds this one anywhere.
bool front_shows_within(const QString& text) {
    return front_shows_label([&](const QString& shown) { return shown.contains(text); });
}

void unlock_with(const QString& passphrase) {
    type_into(locked_input, passphrase);
    press_return_for("auth.locked.submit.button");
}

TEST_F(WaysOut, LocksAndUnlocksTwiceAndChangesThePassphrase) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "ready");
    auto& window = application->scene().active();
    const QString first = "copper kettle morning";
    const QString second = "quiet harbour lantern";

    // A confirmation that can no longer become the passphrase is said to differ at once.
    choose_menu_item(window, application_menu, "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr);
    ASSERT_NO_FATAL_FAILURE(type_into_focus(first));
    type_into("auth.lock.confirmation.input", "copper kettle e");
    EXPECT_TRUE(run_until([] { return front_shows("The passphrases do not match."); }, 5s))
        << "the mismatch is said";
    auto* submit = visible_widget("auth.lock.submit.button");
    ASSERT_NE(submit, nullptr) << "the sheet is still open";
    EXPECT_FALSE(submit->isEnabled());
    screenshot("lock-confirmation-astray");
    click("auth.lock.dismiss.button");
    expect_flow_ended();
    expect_ready(*application, "lock-dismissed");

    ASSERT_NO_FATAL_FAILURE(lock_with(window, first, true, "first-lock"));
    unlock_with(first);
    expect_ready(*application, "first-unlock");
    ASSERT_NO_FATAL_FAILURE(lock_with(window, first, false, "second-lock"));
    unlock_with(first);
    expect_ready(*application, "second-unlock");

    choose_menu_item(window, application_menu, "app.privacy.change-passphrase.menu.button");
    ASSERT_NE(wait_for("auth.change-passphrase.old.input"), nullptr) << "the change sheet opens";
    ASSERT_NO_FATAL_FAILURE(type_into_focus(first));
    type_into("auth.change-passphrase.new.input", second);
    type_into("auth.change-passphrase.confirmation.input", second);
    screenshot("change-passphrase");
    press_return_for("auth.change-passphrase.submit.button");
    expect_ready(*application, "passphrase-changed");

    ASSERT_NO_FATAL_FAILURE(lock_with(window, second, false, "lock-with-the-new-one"));
    unlock_with(second);
    expect_ready(*application, "unlocked-with-the-new-one");
}

TEST_F(WaysOut, RejectsADeviceAdmitsItAndAnotherSignsOutFromTheApprovalWait) {
    auto first = launch("first");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*first, "first-device-ready");
    const auto wait_for_admission = [this](const std::string& screen) {
        server_.advance(devserver::Policy{}.code_interval);
        verify_email("auth.email.submit.button", "sign-in");
        ASSERT_NE(wait_for("admission.waiting", key_derivation_wait), nullptr)
            << "the device waits for approval";
        screenshot(screen);
    };
    const auto review = [](const char* button, const std::string& screen) {
        const QRegularExpression pattern(
            QStringLiteral(R"(^admission\.client\..+\.%1\.button$)").arg(button));
        auto* found = wait_for(pattern, 60s);
        ASSERT_NE(found, nullptr) << "the first device reviews the request";
        screenshot(screen);
        click(found->objectName());
    };

    auto second = launch("second");
    {
        const Within on_second(windows_of(*second));
        ASSERT_NO_FATAL_FAILURE(wait_for_admission("waiting-to-be-rejected"));
    }
    {
        const Within on_first(windows_of(*first));
        ASSERT_NO_FATAL_FAILURE(review("reject", "review-to-reject"));
        expect_ready(*first, "first-device-after-rejecting");
    }
    {
        const Within on_second(windows_of(*second));
        ASSERT_NE(wait_for(email_input, 60s), nullptr) << "the rejected device is signed out";
        screenshot("rejected-device");
        ASSERT_NO_FATAL_FAILURE(wait_for_admission("waiting-to-be-admitted"));
    }
    {
        const Within on_first(windows_of(*first));
        ASSERT_NO_FATAL_FAILURE(review("admit", "review-to-admit"));
        ASSERT_NE(wait_for("admission.completion.button", 60s), nullptr);
        screenshot("admitted");
        click("admission.completion.button");
        expect_ready(*first, "first-device-after-admitting");
    }
    {
        const Within on_second(windows_of(*second));
        expect_ready(*second, "second-device-admitted");
    }

    // A third device waits, and its person gives up through the window's menu: back at the
    // address, from where recovery is in reach. Signing in again waits for the same approval,
    // which the first device then gives.
    auto third = launch("third");
    {
        const Within on_third(windows_of(*third));
        ASSERT_NO_FATAL_FAILURE(wait_for_admission("third-device-waiting"));
        choose_menu_item(third->scene().authenticating(), application_menu, "app.logout.button");
        ASSERT_NE(wait_for(email_input, 60s), nullptr) << "signing out returns to the address";
        expect_flow_ended();
        screenshot("signed-out-from-the-wait");
        EXPECT_NE(visible_widget("auth.email.recover.button"), nullptr);
        server_.advance(devserver::Policy{}.code_interval);
        ASSERT_NO_FATAL_FAILURE(ask_for_code("auth.email.submit.button", "sign-in-again"));
        // A code typed with a space, as some mails group its digits, is said to be wrong at once.
        type_into(code_input, "123 456");
        EXPECT_TRUE(run_until([] { return front_shows("That code wasn't right. Try again."); }, 5s))
            << "the code is said to be wrong";
        screenshot("code-typed-with-a-space");
        type_into(code_input, QString::fromStdString(server_.code("sign-in", email)));
        ASSERT_NE(wait_for("admission.waiting", key_derivation_wait), nullptr)
            << "the device waits again";
        EXPECT_FALSE(front_shows("Something went wrong. Try again."));
        screenshot("third-device-waiting-again");
    }
    {
        const Within on_first(windows_of(*first));
        ASSERT_NO_FATAL_FAILURE(review("admit", "review-to-admit-the-third"));
        ASSERT_NE(wait_for("admission.completion.button", 60s), nullptr);
        click("admission.completion.button");
        expect_ready(*first, "first-device-after-admitting-the-third");
    }
    const Within on_third(windows_of(*third));
    expect_ready(*third, "third-device-admitted");
}

TEST_F(WaysOut, SignsInOnceTheServerIsBackFromAnOutage) {
    auto application = launch("device");
    ASSERT_NE(wait_for(email_input), nullptr);
    server_.stop();
    type_into(email_input, QString::fromStdString(email));
    click("auth.email.submit.button");
    ASSERT_TRUE(run_until([] { return front_shows("Something went wrong. Try again."); }, 60s))
        << "the failure is said";
    screenshot("server-down");

    server_.resume();
    ASSERT_NE(wait_for(email_input, 30s), nullptr)
        << "the sign-in starts over once the server answers";
    screenshot("server-back");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "signed-up-after-the-outage");
}

// The file of that name below the folder, or an empty path.
std::filesystem::path stored_file(const std::filesystem::path& folder, const std::string& name) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() == name) {
            return entry.path();
        }
    }
    return {};
}

// Files the application stores, damaged on disk: a truncated identity stops the start-up on a
// screen that says so in a person's words, with no parser text or path, and offers to try again or
// to sign in again, which keeps the session file aside and leads to the sign-in (trying again is
// the core's own test: here it would only meet the same damage); a session file that no longer
// parses, with no client folder whole enough to rebuild it from, leads to the sign-in, which says
// why it is shown.
TEST_F(WaysOut, DamagedStoredFilesLeadBackToTheSignInWithTheReason) {
    {
        auto application = launch("device");
        ASSERT_FALSE(sign_up().isEmpty());
        expect_ready(*application, "ready");
    }
    const auto folder = root_ / "device";
    const auto identity = stored_file(folder, "identity");
    const auto session = stored_file(folder, "current-session.toml");
    ASSERT_FALSE(identity.empty());
    ASSERT_FALSE(session.empty());
    std::filesystem::resize_file(identity, 40);
    {
        auto application = launch("device");
        ASSERT_NE(wait_for("startup.retry.button", 60s), nullptr) << "the start-up stops";
        EXPECT_TRUE(
            front_shows("Orvella could not open what it keeps on this device. Try again, "
                        "or sign in again to download your workspace from the server."));
        EXPECT_FALSE(front_shows_beginning("identity parse failed"));
        screenshot("damaged-identity");
        click("startup.sign-in-again.button");
        ASSERT_NE(wait_for(email_input, 60s), nullptr) << "signing in again leads to the sign-in";
        expect_flow_ended();
        screenshot("sign-in-after-damaged-identity");
    }
    EXPECT_FALSE(std::filesystem::exists(session));
    EXPECT_TRUE(std::filesystem::exists(session.string() + ".damaged"));

    // A session file is rebuilt from the one client folder that holds an identity: without one
    // there is nothing to rebuild it from.
    std::filesystem::remove(identity);
    {
        std::ofstream damaged(session);
        damaged << "status = [";
    }
    auto application = launch("device");
    ASSERT_NE(wait_for(email_input, 60s), nullptr) << "a damaged session leads to the sign-in";
    EXPECT_TRUE(run_until(
        [] {
            return front_shows(
                "The sign-in kept on this device was damaged. Sign in again to continue.");
        },
        10s))
        << "the sign-in says why";
    screenshot("sign-in-after-damaged-session");
    EXPECT_TRUE(std::filesystem::exists(session.string() + ".damaged"));
}

// Writes the text over the file, or into a new one.
void write_file(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The text a file holds.
std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A damaged upload in the device's outbox is no dead end: the start stops on a screen that says
// the workspace is damaged in a person's words, without a file's name or the decoder's text, and
// Download Again keeps the file aside, beside a copy kept earlier, and opens the workspace. Started
// again with no stored copy of the workspace while the server is down, the download's wait says
// the server cannot be reached and offers Sign Out, and the workspace opens by itself once the
// server is back.
TEST_F(WaysOut, ADamagedUploadIsKeptAsideFromTheDamagedWorkspaceScreen) {
    {
        auto application = launch("device");
        ASSERT_FALSE(sign_up().isEmpty());
        expect_ready(*application, "ready");
    }
    const auto ring = stored_file(root_ / "device", "ring.toml");
    ASSERT_FALSE(ring.empty());
    const auto pending = ring.parent_path() / "pending.upload";
    const auto kept_earlier = pending.string() + ".damaged";
    write_file(pending, "no longer an upload");
    write_file(kept_earlier, "damaged before");

    auto application = launch("device");
    ASSERT_TRUE(run_until(
        [] {
            return front_shows(
                "Your workspace on this device is damaged and cannot be opened. Download it "
                "again from the server; the damaged copy is kept on this device.");
        },
        60s))
        << "the start stops on the damaged workspace";
    EXPECT_FALSE(front_shows_within(".upload"));
    EXPECT_FALSE(front_shows_within("decode"));
    screenshot("damaged-upload");
    ASSERT_NE(wait_for("app.restart.button"), nullptr);
    click("app.restart.button");
    expect_ready(*application, "upload-kept-aside");
    EXPECT_FALSE(std::filesystem::exists(pending));
    EXPECT_EQ(file_text(kept_earlier), "damaged before");
    EXPECT_EQ(file_text(kept_earlier + ".2"), "no longer an upload");

    application.reset();
    const auto stored_copy = stored_file(root_ / "device", "accepted.workspace");
    ASSERT_FALSE(stored_copy.empty());
    std::filesystem::remove(stored_copy);
    server_.stop();
    application = launch("device");
    ASSERT_TRUE(
        run_until([] { return front_shows_beginning("Orvella cannot reach the server."); }, 60s))
        << "the download's wait says why it lasts";
    EXPECT_NE(wait_for_enabled(QStringLiteral("app.logout.button"), 5s), nullptr)
        << "the wait offers Sign Out";
    screenshot("download-server-down");
    server_.resume();
    expect_ready(*application, "downloaded-once-the-server-is-back");
}

// The notes of the registration killed on its recovery-key page.
const QString registering_scenario = QStringLiteral("WaysOut.RegisteringDeviceProcess");
const QString code_asked = QStringLiteral("code-asked");
const QString code_sent = QStringLiteral("code");
const QString key_shown = QStringLiteral("recovery-key-shown");

// A new account's application killed on the recovery-key page, and started again on the same data
// folder and keychain: the person reaches the new account, at once or by signing in again with a
// code, and is never left waiting for an approval that no device can give. The registration runs
// in a process of its own, which is killed as a crash would end it.
TEST_F(WaysOut, KilledOnTheRecoveryKeyPageStartsAgainIntoTheNewAccount) {
    const auto mailbox = QString::fromStdString((root_ / "mailbox").string());
    {
        PeerProcess registering(registering_scenario, mailbox, server_.base_url());
        ASSERT_TRUE(registering.wait_for_note(code_asked, 120s))
            << "the new device asks for a code";
        ASSERT_NO_FATAL_FAILURE(
            post_note(mailbox, code_sent, QString::fromStdString(server_.code("sign-in", email))));
        ASSERT_TRUE(registering.wait_for_note(key_shown, 120s)) << "the recovery key is shown";
        screenshot("recovery-key-before-the-kill");
        registering.kill();
    }
    screenshot("killed");

    auto application = launch("device");
    const QRegularExpression landing(
        R"(^(workspace\.active\.root|onboarding\.step|auth\.email\.input|admission\.waiting)$)");
    auto* landed = wait_for(landing, 60s);
    ASSERT_NE(landed, nullptr) << "the application shows where the person stands";
    screenshot("started-again");
    ASSERT_NE(landed->objectName(), QStringLiteral("admission.waiting"))
        << "no approval that no device can give";
    if (landed->objectName() == email_input) {
        server_.advance(devserver::Policy{}.code_interval);
        ASSERT_NO_FATAL_FAILURE(verify_email("auth.email.submit.button", "sign-in"));
    }
    expect_ready(*application, "the-new-account");
    // The onboarding of the account registered before the kill, which calls the person by the
    // name given then.
    EXPECT_TRUE(run_until([] { return front_shows_beginning("Ada, "); }, 10s))
        << "the new account's own onboarding";
}

// The registering side of the scenario above, in the process that scenario starts and kills; its
// data folder is the one the scenario starts the application on again.
TEST_F(WaysOut, RegisteringDeviceProcess) {
    const auto peer = peer_setting();
    if (!peer) {
        GTEST_SKIP() << "the registering device of "
                        "WaysOut.KilledOnTheRecoveryKeyPageStartsAgainIntoTheNewAccount";
    }
    server_url_ = peer->server_url;
    root_ = std::filesystem::path(peer->mailbox.toStdString()).parent_path();
    auto application = launch("device");
    ASSERT_NO_FATAL_FAILURE(ask_for_code("auth.email.submit.button", "sign-in"));
    ASSERT_NO_FATAL_FAILURE(post_note(peer->mailbox, code_asked));
    const auto sent = wait_for_note(peer->mailbox, code_sent, 60s);
    ASSERT_TRUE(sent) << "the other side hands over the code";
    type_into(code_input, *sent);
    ASSERT_NE(wait_for("auth.name.first.input"), nullptr) << "a new address is asked for a name";
    type_into("auth.name.first.input", "Ada");
    type_into("auth.name.last.input", "Lovelace");
    click("auth.name.submit.button");
    ASSERT_NE(wait_for("auth.recovery.key.text", 60s), nullptr) << "the recovery key is shown";
    screenshot("recovery-key");
    ASSERT_NO_FATAL_FAILURE(post_note(peer->mailbox, key_shown));
    // The page stays until the other side kills this process.
    wait_for_note(peer->mailbox, QStringLiteral("never"), 120s);
    ADD_FAILURE() << "the other side never killed this process";
}

}  // namespace
}  // namespace orvella::kit::ui_testing
