// Signing up while the system keyring has no default collection, in the real application against
// the local server and a private keyring: after the recovery key the window says the keyring could
// not store the sign-in key and what to do, above one labelled button, Try Again, and no blank
// one; once the keyring service has restarted with a default collection, Try Again opens a new
// session with it, stores the session and the onboarding opens. Started again while the keyring
// is locked, the application says the keyring could not be read and offers only Try Again, never
// the sign-in, and once the keyring is unlocked Try Again opens what it kept. Whole-screen
// screenshots of the failures. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QLabel>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/private_keyring.hpp"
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

// The collection the keyring's default alias names, "/" for none.
QString default_collection() {
    const QDBusReply<QDBusObjectPath> alias =
        call_keyring(QStringLiteral("/org/freedesktop/secrets"),
                     QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"),
                     {QStringLiteral("default")});
    return alias.isValid() ? alias.value().path() : QString();
}

// Whether the window in front shows a label holding the text.
bool front_says(const QString& text) {
    auto* window = front_window();
    if (window == nullptr) {
        return false;
    }
    for (auto* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(text)) {
            return true;
        }
    }
    return false;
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
    EXPECT_TRUE(front_says(QStringLiteral("system keyring")))
        << "the page says the system keyring could not store the key";
    screenshot("keyring-failure");

    // The keyring service restarts, and comes back with a login collection as its default: the
    // session the application opened with the earlier one is gone.
    ASSERT_TRUE(capabilities::testing::restart_private_keyring());
    ASSERT_EQ(default_collection(), login_collection);
    click(QStringLiteral("startup.retry.button"));
    expect_ready(*application, "onboarding");
    application.reset();

    // Started again while the keyring is locked, as a keyring daemon started again without its
    // password keeps it: the keyring is named, Try Again is the only way on, and the sign-in is
    // not asked for.
    ASSERT_TRUE(capabilities::testing::lock_private_keyring());
    application = launch("device");
    ASSERT_NE(wait_for_enabled(QStringLiteral("startup.retry.button"), std::chrono::seconds(150)),
              nullptr)
        << "the start-up stops on the keyring";
    EXPECT_TRUE(run_until([] { return front_says(QStringLiteral("system keyring")); }))
        << "the page says the system keyring could not be read";
    EXPECT_EQ(shown_buttons(), QStringList{QStringLiteral("Try Again")});
    EXPECT_EQ(wait_for(email_input, std::chrono::milliseconds(500)), nullptr)
        << "the sign-in is not asked for";
    screenshot("keyring-unreadable-at-start");

    ASSERT_TRUE(capabilities::testing::restart_private_keyring());
    click(QStringLiteral("startup.retry.button"));
    expect_ready(*application, "onboarding-after-the-keyring-returned");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
