// Signing up while the system keyring has no default collection, in the real application against
// the local server and a private keyring: after the recovery key the window says the keyring could
// not store the sign-in key and what to do, above one labelled button, Try Again, and no blank
// one; once the keyring has a default collection again, Try Again stores the session and the
// onboarding opens. Whole-screen screenshots of the failure. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QLabel>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using KeyringFailure = AppSession;

const QString secrets = QStringLiteral("org.freedesktop.secrets");
const QString login_collection = QStringLiteral("/org/freedesktop/secrets/collection/login");

// Calls the keyring as plain messages: an interface object would introspect it first, and Qt
// gives each argument type of that description it has no type for a type record it never frees,
// which LeakSanitizer reports when the test ends.
QDBusMessage call_keyring(const QString& path, const QString& interface, const QString& method,
                          const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(secrets, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

// Deletes the keyring's login collection, so that its default alias names none, as on a keyring
// daemon started without a login keyring.
bool remove_default_collection() {
    const QDBusReply<QDBusObjectPath> prompt =
        call_keyring(login_collection, QStringLiteral("org.freedesktop.Secret.Collection"),
                     QStringLiteral("Delete"));
    return prompt.isValid() && prompt.value().path() == QStringLiteral("/");
}

// Points the default alias at the keyring's session collection, as a person setting up a keyring.
bool restore_a_default_collection() {
    const QDBusReply<void> set = call_keyring(
        QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SetAlias"),
        {QStringLiteral("default"), QVariant::fromValue(QDBusObjectPath(QStringLiteral(
                                        "/org/freedesktop/secrets/collection/session")))});
    return set.isValid();
}

// The failure page's visible buttons, by label.
QStringList shown_buttons() {
    QStringList labels;
    auto* window = front_window();
    if (window == nullptr) {
        return labels;
    }
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            labels << button->text();
        }
    }
    return labels;
}

TEST_F(KeyringFailure, SaysTheKeyringCouldNotStoreTheKeyAndTryAgainStoresIt) {
    if (std::getenv("ORVELLA_PRIVATE_SECRET_SERVICE") == nullptr) {
        GTEST_SKIP() << "needs the private keyring of private_desktop_session.sh";
    }
    ASSERT_TRUE(remove_default_collection());
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());

    auto* retry =
        wait_for_enabled(QStringLiteral("startup.retry.button"), std::chrono::seconds(150));
    ASSERT_NE(retry, nullptr) << "the failure offers Try Again";
    EXPECT_TRUE(run_until([] {
        return shown_buttons() == QStringList{QStringLiteral("Try Again")};
    })) << "one labelled button, none blank: "
        << shown_buttons().join('|').toStdString();
    bool says_keyring = false;
    for (auto* label : front_window()->findChildren<QLabel*>()) {
        says_keyring = says_keyring || (label->isVisible() &&
                                        label->text().contains(QStringLiteral("system keyring")));
    }
    EXPECT_TRUE(says_keyring) << "the page says the system keyring could not store the key";
    screenshot("keyring-failure");

    ASSERT_TRUE(restore_a_default_collection());
    click(QStringLiteral("startup.retry.button"));
    expect_ready(*application, "onboarding");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
