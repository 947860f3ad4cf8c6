// The account workflows of an open workspace, taken as a person takes them in the real
// application against the local server: locking behind a new passphrase and unlocking, changing
// the passphrase (the old one then no longer unlocks), admitting a second device that signed in
// again after giving up, and deleting the account; and every step of them taken with the keyboard
// alone, left by Escape or the title bar's close button, and refused without losing what was
// right. Each step goes through the widgets' identifiers with the keyboard and the mouse, and
// every stage is kept as a screenshot. Run through tests/support/private_desktop_session.sh, which
// starts the display and the Secret Service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSize>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/tests/ui/lock_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using AccountWorkflows = AppSession;

const QString application_menu = QStringLiteral("app.application.menu");
const QString locked_input = QStringLiteral("auth.locked.passphrase.input");

// A visible text under the widget's window that is exactly `text`.
bool shows_text(const QWidget& inside, const QString& text) {
    const auto labels = inside.window()->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->isVisible() && label->text() == text;
    });
}

const QString invalid_deletion_code =
    QStringLiteral("That code is invalid or expired. Request a new code and try again.");

// Within a few seconds the keyboard focus is on the widget of that name.
bool focus_lands_on(const QString& name) {
    return run_until(
        [&name] {
            const auto* focused = QApplication::focusWidget();
            return focused != nullptr && focused->objectName() == name;
        },
        5s);
}

// The field of that name in the window in front, or null.
QLineEdit* field(const QString& name) {
    return qobject_cast<QLineEdit*>(visible_widget(name));
}

// Whether the window in front shows a label with exactly this text.
bool front_says(const QString& text) {
    auto* front = front_window();
    return front != nullptr && shows_text(*front, text);
}

// The title bar's close button of the window in front: the window system asks the window to
// close, as the window manager does for the button.
void close_front_window() {
    auto* front = front_window();
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->windowHandle(), nullptr);
    QCloseEvent close;
    QCoreApplication::sendEvent(front->windowHandle(), &close);
}

// Types the passphrase on the locked screen and presses Return, as a person unlocks.
void unlock_with(const QString& passphrase) {
    type_into(locked_input, passphrase);
    press_return_for("auth.locked.submit.button");
}

TEST_F(AccountWorkflows, LocksBehindANewPassphraseUnlocksAndChangesIt) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "ready");
    auto& window = application->scene().active();
    const QString first = "copper kettle morning";
    const QString second = "quiet harbour lantern";

    // Without a passphrase yet, locking asks for a new one twice; while the confirmation differs,
    // Lock stays unavailable.
    choose_menu_item(window, application_menu, "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr) << "the lock sheet asks";
    screenshot(*visible_widget("auth.lock.workflow"), "lock-new-passphrase");
    type_into("auth.lock.passphrase.input", first);
    type_into("auth.lock.confirmation.input", first + "x");
    capabilities::testing::run_for(std::chrono::seconds(1));
    ASSERT_NE(visible_widget("auth.lock.submit.button"), nullptr);
    EXPECT_FALSE(visible_widget("auth.lock.submit.button")->isEnabled());
    screenshot(*visible_widget("auth.lock.workflow"), "lock-mismatch");
    type_into("auth.lock.confirmation.input", first);
    press_return_for("auth.lock.submit.button");

    // Locked: the workspace is closed behind the passphrase until it is typed.
    ASSERT_NE(wait_for(locked_input, key_derivation_wait), nullptr) << "the session locks";
    EXPECT_EQ(visible_widget("workspace.active.root"), nullptr);
    screenshot(*visible_widget(locked_input), "locked");
    unlock_with(first);
    expect_ready(*application, "unlocked");

    // Changing it: the current one, then the new one twice, submitted with Return.
    choose_menu_item(window, application_menu, "app.privacy.change-passphrase.menu.button");
    ASSERT_NE(wait_for("auth.change-passphrase.old.input"), nullptr) << "the change sheet asks";
    screenshot(*visible_widget("auth.change-passphrase.workflow"), "change-passphrase");
    type_into("auth.change-passphrase.old.input", first);
    type_into("auth.change-passphrase.new.input", second);
    type_into("auth.change-passphrase.confirmation.input", second);
    screenshot(*visible_widget("auth.change-passphrase.workflow"), "change-passphrase-typed");
    press_return_for("auth.change-passphrase.submit.button");
    ASSERT_TRUE(
        run_until([] { return visible_widget("auth.change-passphrase.workflow") == nullptr; },
                  key_derivation_wait))
        << "the sheet closes once the passphrase is changed";
    expect_ready(*application, "passphrase-changed");

    // With a passphrase configured, locking asks for it once; afterwards only the new one
    // unlocks.
    choose_menu_item(window, application_menu, "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr);
    EXPECT_EQ(visible_widget("auth.lock.confirmation.input"), nullptr);
    screenshot(*visible_widget("auth.lock.workflow"), "lock-configured");
    type_into("auth.lock.passphrase.input", second);
    press_return_for("auth.lock.submit.button");
    ASSERT_NE(wait_for(locked_input, key_derivation_wait), nullptr);
    unlock_with(first);
    ASSERT_NE(wait_for("auth.locked.warning", key_derivation_wait), nullptr)
        << "the old passphrase is refused";
    ASSERT_TRUE(run_until([] {
        const auto* warning = qobject_cast<QLabel*>(visible_widget("auth.locked.warning"));
        return warning != nullptr && !warning->text().isEmpty();
    }));
    screenshot(*visible_widget(locked_input), "locked-wrong-passphrase");
    unlock_with(second);
    expect_ready(*application, "unlocked-with-new-passphrase");
}

// Another data folder on this machine is another device. The first device is asked about its
// request and leaves the review with Escape, undecided. The other device's person gives up the
// sign-in (the application ends, the folder is emptied) and signs in again from the same folder:
// the first device is asked again, about the new request alone, says when it was asked, and after
// the admission Manage Account lists each client once.
TEST_F(AccountWorkflows, AdmitsASecondDeviceThatSignedInAgainAfterGivingUp) {
    auto first = launch("first");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*first, "first-device-ready");

    const auto sign_in_and_wait = [this](app::Application& device, const std::string& screen) {
        const Within on_device(windows_of(device));
        // A new code for the address may be asked for only some time after the last one.
        server_.advance(devserver::Policy{}.code_interval);
        verify_email("auth.email.submit.button", "sign-in");
        ASSERT_NE(wait_for("admission.waiting", key_derivation_wait), nullptr)
            << "the second device waits for admission";
        screenshot(*visible_widget("admission.waiting"), screen);
    };
    const QRegularExpression admit(R"(^admission\.client\..+\.admit\.button$)");
    {
        auto gave_up = launch("second");
        ASSERT_NO_FATAL_FAILURE(sign_in_and_wait(*gave_up, "second-device-waiting"));
    }
    {
        // The first device is asked; Escape leaves the review undecided, nothing rejected.
        const Within on_first(windows_of(*first));
        ASSERT_NE(wait_for(admit, std::chrono::seconds(60)), nullptr)
            << "the first device reviews the request";
        ASSERT_NE(visible_widget("admission.cancel.button"), nullptr);
        // It opened while the other device had the keyboard: the person turns to it.
        front_window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(front_window(), 5000));
        EXPECT_TRUE(focus_lands_on("admission.cancel.button"))
            << "the keyboard is on the review's safe way out";
        screenshot("admission-review-left");
        press(Qt::Key_Escape);
        expect_flow_ended();
    }
    std::filesystem::remove_all(root_ / "second");
    auto second = launch("second");
    ASSERT_NO_FATAL_FAILURE(sign_in_and_wait(*second, "second-device-waiting-again"));
    QString client;
    {
        // The first device is asked about the request that waits: it names the device and when
        // it asked, with reject and admit for that client, and no other request waits.
        const Within on_first(windows_of(*first));
        auto* approve = wait_for(admit, std::chrono::seconds(60));
        ASSERT_NE(approve, nullptr) << "the first device is asked again, about the new request";
        client = approve->objectName().section('.', 2, -3);
        EXPECT_NE(visible_widget(QString("admission.client.%1.reject.button").arg(client)),
                  nullptr);
        auto* asked = qobject_cast<QLabel*>(visible_widget("admission.requested"));
        ASSERT_NE(asked, nullptr) << "the review says when the device asked";
        EXPECT_TRUE(asked->text().startsWith("Asked ")) << asked->text().toStdString();
        EXPECT_FALSE(shows_text(*approve, "2 device requests waiting"))
            << "the request the device gave up is not asked about";
        // The review over the main window at the common small screens' sizes.
        auto& main_window = first->scene().active();
        for (const QSize size : {QSize(1200, 720), QSize(1366, 768)}) {
            main_window.showNormal();
            main_window.resize(size);
            EXPECT_TRUE(run_until([&] { return main_window.size() == size; }));
            screenshot(*approve, "admission-review-" + std::to_string(size.width()));
        }
        click(approve->objectName());
        auto* done = qobject_cast<QPushButton*>(
            wait_for("admission.completion.button", std::chrono::seconds(60)));
        ASSERT_NE(done, nullptr) << "the admission completes";
        EXPECT_EQ(done->text(), "Done") << "no other request waits";
        screenshot(*done, "admission-completed");
        click("admission.completion.button");
        ASSERT_TRUE(run_until([] {
            return visible_widget("admission.completion.button") == nullptr;
        })) << "the sheet closes";
        expect_ready(*first, "first-device-after-admission");
    }
    {
        const Within on_second(windows_of(*second));
        expect_ready(*second, "second-device-admitted");
    }
    {
        const Within on_first(windows_of(*first));
        // Once onboarded, Manage Account lists this client and the second device's, each once,
        // the other with when it was last used.
        ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
        const QRegularExpression row(R"(^account\.device\.[0-9a-f-]{36}$)");
        for (const QSize size : {QSize(1200, 720), QSize(1366, 768)}) {
            ASSERT_NO_FATAL_FAILURE(size_main_window(size));
            click("sidebar.account.button");
            ASSERT_NE(wait_for(row), nullptr) << "Manage Account lists the clients";
            EXPECT_TRUE(run_until([&] {
                const auto rows = front_window()->findChildren<QWidget*>(row);
                return std::count_if(rows.begin(), rows.end(),
                                     [](const QWidget* shown) { return shown->isVisible(); }) == 2;
            })) << "this client and the admitted one, once each";
            EXPECT_NE(visible_widget(QString("account.device.%1").arg(client)), nullptr);
            screenshot("manage-account-devices-" + std::to_string(size.width()));
        }
    }
}

TEST_F(AccountWorkflows, DeletesTheAccountAfterTheCodeAndThePhrase) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "ready");

    // The account screen that carries the delete command is not drawn in the workspace yet: send
    // the event its button sends.
    namespace ready_workflow = model::initialized::authenticated::active::ready::workflow;
    application->core().update(into(ready_workflow::ReadyWorkflowEvent{
        ready_workflow::ReadyWorkflowEvent::StartDeleteAccount{}}));

    // The review: Cancel is the default, Continue needs a click.
    ASSERT_NE(wait_for("account.delete.continue.button"), nullptr) << "the review is shown";
    auto* cancel = qobject_cast<QPushButton*>(visible_widget("account.delete.cancel.button"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isDefault());
    screenshot(*cancel, "delete-review");
    click("account.delete.continue.button");

    // The code sent to the address, typed into the code field.
    ASSERT_NE(wait_for("account.delete.code.input", std::chrono::seconds(60)), nullptr);
    screenshot(*visible_widget("account.delete.code.input"), "delete-code");
    type_into("account.delete.code.input", QString::fromStdString(server_.code("delete", email)));

    // The confirmation shows the phrase to type; the confirm button waits for it.
    auto* phrase_field = wait_for("account.delete.phrase.input", std::chrono::seconds(60));
    ASSERT_NE(phrase_field, nullptr) << "the code opens the confirmation";
    auto* confirm = visible_widget("account.delete.confirm.button");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    // The required phrase stands right above its field.
    const auto siblings = phrase_field->parentWidget()->parentWidget()->children();
    const auto at = siblings.indexOf(phrase_field->parentWidget());
    ASSERT_GT(at, 0);
    auto* required = qobject_cast<QLabel*>(siblings.at(at - 1));
    ASSERT_NE(required, nullptr);
    ASSERT_FALSE(required->text().isEmpty());
    screenshot(*phrase_field, "delete-confirmation");
    // Typed otherwise, the field says how it must read once it can no longer become the phrase.
    type_into("account.delete.phrase.input", required->text().toLower());
    const auto differs = QStringLiteral("Type %1 exactly as shown.").arg(required->text());
    EXPECT_TRUE(run_until([&differs] {
        auto* line = qobject_cast<QLabel*>(visible_widget("account.delete.phrase.input.error"));
        return line != nullptr && line->text() == differs;
    })) << "the field says why Delete Account is unavailable";
    EXPECT_FALSE(confirm->isEnabled());
    screenshot("delete-phrase-differs");
    type_into("account.delete.phrase.input", required->text());
    EXPECT_TRUE(
        run_until([] { return visible_widget("account.delete.phrase.input.error") == nullptr; }));
    screenshot(*phrase_field, "delete-phrase-typed");
    click("account.delete.confirm.button");

    // Deleted: the sign-in window asks for an address again and says why, until one is typed.
    ASSERT_NE(wait_for(email_input, std::chrono::seconds(60)), nullptr)
        << "deleting the account signs out";
    EXPECT_FALSE(application->scene().active().isVisible());
    expect_flow_ended();
    const QString deleted =
        "Your account was deleted. You can sign up again with any email address.";
    EXPECT_TRUE(shows_text(*visible_widget(email_input), deleted));
    screenshot(*visible_widget(email_input), "deleted");
    EXPECT_FALSE(shows_text(*visible_widget(email_input), "Ada Lovelace"));
    type_into(email_input, "grace@example.com");
    EXPECT_TRUE(run_until([&deleted] {
        return visible_widget(email_input) != nullptr &&
               !shows_text(*visible_widget(email_input), deleted);
    })) << "typing an address puts the notice away";
}

// Every account workflow's steps with the keyboard alone, under a window manager: each step that
// asks for text has the keyboard in its field; Escape and the title bar's close button leave every
// workflow and put the focus back on the button that opened it; a wrong current passphrase empties
// only its own field, a key that is no recovery key stays selected with the reason, and a wrong
// deletion code is said on a step that offers the new code it advises.
TEST_F(AccountWorkflows, EveryStepTakesTheKeyboardAndEscapeOrTheCloseButtonLeavesIt) {
    auto application = launch("device");
    const auto recovery_key = sign_up();
    ASSERT_FALSE(recovery_key.isEmpty());
    expect_ready(*application, "ready");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    expect_ready(*application, "onboarded");
    auto& window = application->scene().active();
    const QString first = "copper kettle morning";
    const QString second = "quiet harbour lantern";
    // The two common small sizes a person works at: 1200×720 first, 1366×768 from the rotation on.
    size_main_window(QSize(1200, 720));

    // Locking is left by Escape before a passphrase is set; a change needs one.
    choose_menu_item(window, application_menu, "app.privacy.lock.menu.button");
    ASSERT_TRUE(focus_lands_on("auth.lock.passphrase.input"));
    press(Qt::Key_Escape);
    expect_flow_ended();
    ASSERT_NO_FATAL_FAILURE(lock_with(window, first, true, "lock"));
    unlock_with(first);
    expect_ready(*application, "unlocked");

    choose_menu_item(window, application_menu, "app.manage-account.menu.button");
    ASSERT_NE(wait_for("account.change-passphrase.button"), nullptr) << "the account page shows";
    screenshot("manage-account");
    struct WayOut {
        const char* name;
        QString opener;
        // The field that has the keyboard once the workflow opens; empty for a review.
        QString field;
        bool escape;
    };
    const WayOut ways_out[] = {
        {"change-escape", "account.change-passphrase.button", "auth.change-passphrase.old.input",
         true},
        {"change-close", "account.change-passphrase.button", "auth.change-passphrase.old.input",
         false},
        {"rotate-escape", "account.rotate-recovery-key.button", code_input, true},
        {"rotate-close", "account.rotate-recovery-key.button", code_input, false},
        {"delete-escape", "account.delete.button", "", true},
        {"delete-close", "account.delete.button", "", false},
    };
    for (const auto& way : ways_out) {
        SCOPED_TRACE(way.name);
        server_.advance(devserver::Policy{}.code_interval);
        click(way.opener);
        if (way.field.isEmpty()) {
            ASSERT_NE(wait_for("account.delete.continue.button"), nullptr);
        } else {
            ASSERT_TRUE(focus_lands_on(way.field)) << "the first step has the keyboard";
        }
        screenshot(std::string(way.name) + "-open");
        if (way.escape) {
            press(Qt::Key_Escape);
        } else {
            ASSERT_NO_FATAL_FAILURE(close_front_window());
        }
        expect_flow_ended();
        EXPECT_TRUE(focus_lands_on(way.opener))
            << "the focus is back where the person was, not on "
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->objectName().toStdString()
                    : std::string("nothing"))
            << " (the window's: "
            << (window.focusWidget() != nullptr ? window.focusWidget()->objectName().toStdString()
                                                : std::string("none"))
            << ")";
        screenshot(std::string(way.name) + "-left");
    }

    // A wrong current passphrase: only that field is emptied, and it has the keyboard.
    click("account.change-passphrase.button");
    ASSERT_TRUE(focus_lands_on("auth.change-passphrase.old.input"));
    ASSERT_NO_FATAL_FAILURE(type_into_focus("not the passphrase"));
    type_into("auth.change-passphrase.new.input", second);
    type_into("auth.change-passphrase.confirmation.input", second);
    press_return_for("auth.change-passphrase.submit.button");
    ASSERT_TRUE(run_until([] { return front_says("The current passphrase does not match."); },
                          key_derivation_wait))
        << "the refusal is said";
    ASSERT_TRUE(focus_lands_on("auth.change-passphrase.old.input"));
    EXPECT_EQ(field("auth.change-passphrase.old.input")->text(), "");
    EXPECT_EQ(field("auth.change-passphrase.new.input")->text(), second);
    EXPECT_EQ(field("auth.change-passphrase.confirmation.input")->text(), second);
    screenshot("wrong-current-passphrase");
    ASSERT_NO_FATAL_FAILURE(type_into_focus(first));
    press_return_for("auth.change-passphrase.submit.button");
    ASSERT_TRUE(
        run_until([] { return visible_widget("auth.change-passphrase.workflow") == nullptr; },
                  key_derivation_wait))
        << "the passphrase is changed with the new one as typed first";
    expect_flow_ended();

    // Rotating: the code and the current key typed where the keyboard already is; a key that is
    // no recovery key stays, selected, with the reason, and the right one typed over it.
    size_main_window(QSize(1366, 768));
    server_.advance(devserver::Policy{}.code_interval);
    click("account.rotate-recovery-key.button");
    ASSERT_TRUE(focus_lands_on(code_input));
    ASSERT_NO_FATAL_FAILURE(type_into_focus(QString::fromStdString(server_.code("rotate", email))));
    ASSERT_TRUE(focus_lands_on("auth.recovery.prompt.input")) << "the key step has the keyboard";
    ASSERT_NO_FATAL_FAILURE(type_into_focus("not a key"));
    press_return_for("auth.recovery.prompt.submit.button");
    ASSERT_TRUE(run_until([] {
        return front_says("That does not look like a recovery key. Check the key and try again.");
    })) << "the refusal says why";
    auto* key = field("auth.recovery.prompt.input");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->text(), "not a key") << "the typed key is kept";
    EXPECT_EQ(key->selectedText(), key->text()) << "and selected, so typing replaces it";
    EXPECT_EQ(QApplication::focusWidget(), key);
    screenshot("key-refused");
    ASSERT_NO_FATAL_FAILURE(type_into_focus(recovery_key));
    press_return_for("auth.recovery.prompt.submit.button");
    ASSERT_NE(wait_for("auth.recovery.key.text", 30s), nullptr) << "the new key is shown";
    screenshot("new-key-shown");
    press(Qt::Key_Escape);
    expect_flow_ended();
    EXPECT_TRUE(focus_lands_on("account.rotate-recovery-key.button"));

    // Deleting: the code step has the keyboard, a wrong code says what the step offers, and the
    // phrase step has the keyboard too.
    server_.advance(devserver::Policy{}.code_interval);
    click("account.delete.button");
    click("account.delete.continue.button");
    ASSERT_TRUE(focus_lands_on("account.delete.code.input"));
    const auto code = server_.code("delete", email);
    ASSERT_NO_FATAL_FAILURE(type_into_focus(code == "000000" ? "111111" : "000000"));
    ASSERT_TRUE(run_until([] { return front_says(invalid_deletion_code); }, 30s))
        << "the wrong code is said";
    ASSERT_TRUE(focus_lands_on("account.delete.code.input"));
    EXPECT_NE(visible_widget("account.delete.resend.button"), nullptr)
        << "the step offers the new code its advice names";
    screenshot("wrong-deletion-code");
    server_.advance(devserver::Policy{}.code_interval);
    click("account.delete.resend.button");
    ASSERT_TRUE(run_until([this, &code] { return server_.code("delete", email) != code; }, 30s))
        << "a new code is sent";
    ASSERT_TRUE(run_until([] {
        return !front_says(invalid_deletion_code) &&
               visible_widget("account.delete.code.input") != nullptr;
    })) << "the step asks for the new code";
    ASSERT_TRUE(focus_lands_on("account.delete.code.input"));
    ASSERT_NO_FATAL_FAILURE(type_into_focus(QString::fromStdString(server_.code("delete", email))));
    screenshot("new-deletion-code");
    ASSERT_TRUE(focus_lands_on("account.delete.phrase.input"))
        << "the phrase has the keyboard; the code field holds "
        << (field("account.delete.code.input") != nullptr
                ? field("account.delete.code.input")->text().toStdString()
                : std::string("nothing"));
    ASSERT_NO_FATAL_FAILURE(type_into_focus("DELETE MY ACCOUNT"));
    screenshot("deletion-phrase");
    click("account.delete.confirm.button");
    ASSERT_NE(wait_for(email_input, 60s), nullptr) << "deleting the account signs out";
    expect_flow_ended();
    screenshot("deleted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
