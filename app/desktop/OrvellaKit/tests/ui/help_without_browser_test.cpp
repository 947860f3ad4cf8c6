// A help page on a desktop with no web browser, in the real application: from the sign-in
// window's Help menu, "Orvella Help" brings a warning in front that names the page and shows its
// address, instead of doing nothing visible; the person closes it with Return. A whole-screen
// screenshot of the notice. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using HelpWithoutBrowser = AppSession;

TEST_F(HelpWithoutBrowser, OrvellaHelpSaysItCouldNotOpenThePage) {
    auto application = launch("device");
    ASSERT_NE(wait_for(email_input), nullptr) << "the sign-in window shows";
    auto* window = front_window();
    ASSERT_NE(window, nullptr);
    // No browser on this desktop: nothing on the path opens an address.
    const QTemporaryDir empty;
    const auto path = qgetenv("PATH");
    qputenv("PATH", QDir::toNativeSeparators(empty.path()).toLocal8Bit());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    choose_menu_item(*window, QStringLiteral("app.help.menu"),
                     QStringLiteral("app.help.orvella.menu.button"));
    QMessageBox* notice = nullptr;
    EXPECT_TRUE(run_until([&notice] {
        notice = qobject_cast<QMessageBox*>(front_window());
        return notice != nullptr && notice->objectName() == "app.help.unopened.notice";
    })) << "the window says the page did not open";
    qputenv("PATH", path);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), "Orvella Help");
    EXPECT_EQ(notice->text(), "Orvella could not open this page. Open this address in a browser:");
    EXPECT_TRUE(notice->informativeText().startsWith(QStringLiteral("https://")))
        << "the page's address: " << notice->informativeText().toStdString();
    screenshot("help-not-opened");
    press(Qt::Key_Return);
    expect_flow_ended();
    screenshot("help-notice-closed");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
