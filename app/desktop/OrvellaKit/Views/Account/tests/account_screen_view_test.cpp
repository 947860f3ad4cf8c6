// The account screen drawn from a decoded view model: devices, actions and danger area; revoking
// asks first and sends the event of the device as it was when asked; a new view model keeps focus.
#include "app/desktop/OrvellaKit/Views/Account/account_screen_view.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"

namespace orvella::kit::account {
namespace {

using testing::command;
using testing::through_bridge;
using view::authenticated::account_status::AccountOtherDeviceViewModel;
using view::authenticated::account_status::AccountScreenViewModel;
using view::components::command::CommandAction;

// The id becomes part of the widget names the tests look up, so "d1" gives
// account.device.d1.revoke. The name is copied rather than moved because the question needs it
// again.
AccountOtherDeviceViewModel other_device(std::string id, std::string name, bool revocable) {
    return {std::move(id),
            name,
            view::icon::AppIcon::Device,
            "Linux",
            "Active",
            "Yesterday",
            "Remove " + name + "?",
            command("Remove", CommandAction::RevokeDevice, revocable, true)};
}

// A full screen with all four account actions. This device is fixed as d0, so the other devices
// must use other ids; an empty list brings up the text for no other devices.
AccountScreenViewModel screen(std::vector<AccountOtherDeviceViewModel> others) {
    return {"Account",
            "Devices",
            "This device",
            "Other devices",
            "No other devices",
            "Cancel",
            "Platform",
            "Status",
            "Last seen",
            {"d0", "Workstation", view::icon::AppIcon::Device, "Linux", "Active"},
            std::move(others),
            {"Account", command("Lock Orvella", CommandAction::LockWorkspace),
             command("Change Passphrase…", CommandAction::ChangePassphrase),
             command("Rotate Recovery Key…", CommandAction::RotateRecoveryKey),
             command("Log Out", CommandAction::Logout)},
            {"Danger zone", "Deleting the account removes every device's data.", "Danger zone",
             command("Delete Account…", CommandAction::DeleteAccount)}};
}

class AccountScreenViewTest : public ::testing::Test {
  protected:
    // Searches the whole tree and also returns hidden widgets, so finding one says nothing about
    // its being shown. Returns null when no widget of that name and type exists.
    template <class Widget = QWidget>
    Widget* find(const char* identifier) {
        return view.findChild<Widget*>(QString::fromLatin1(identifier));
    }

    // Declared first because members are built in order and a widget needs the application to
    // exist. For the same reason sent comes before the updater that writes to it, and the updater
    // before the view that uses it.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    AccountScreenView view{updater};
};

// Goes from a full model to a bare one on the same view, so it checks that rows and buttons are
// taken away as well as added.
TEST_F(AccountScreenViewTest, ShowsTheDevicesAndOnlyTheActionsTheCoreOffers) {
    view.apply(through_bridge(screen({other_device("d1", "Laptop", true)})));
    view.resize(720, 900);
    view.show();
    EXPECT_NE(find("account.device.d0"), nullptr);
    EXPECT_EQ(find<QLabel>("account.device.d1.status")->text(), "Active");
    EXPECT_TRUE(find("account.devices.other.empty")->isHidden());
    for (const char* button :
         {"account.lock.button", "account.change-passphrase.button",
          "account.rotate-recovery-key.button", "account.logout.button", "account.delete.button"}) {
        EXPECT_TRUE(find(button)->isVisible()) << button;
    }
    testing::save_screenshot(view, "screen");

    auto bare = screen({});
    bare.account_actions.lock.reset();
    bare.account_actions.change_passphrase.reset();
    bare.account_actions.rotate_recovery_key.reset();
    view.apply(through_bridge(bare));
    // Rows dropped by the new model are deleted only when their deferred delete event is
    // delivered. No event loop runs here, so the events are sent by hand; otherwise the lookup of
    // d1 below could still find the old row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(find("account.device.d1"));
    EXPECT_TRUE(find("account.devices.other.empty")->isVisible());
    EXPECT_FALSE(find("account.lock.button")->isVisible());
    EXPECT_TRUE(find("account.logout.button")->isVisible());

    QTest::mouseClick(find<QPushButton>("account.logout.button"), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(bare.account_actions.logout));
}

TEST_F(AccountScreenViewTest, RevokingAsksThenSendsTheDeviceAsItWasWhenAsked) {
    // Kept for the whole test, since the event expected at the end is the one from this first
    // model.
    const auto laptop = other_device("d1", "Laptop", true);
    view.apply(through_bridge(screen({laptop, other_device("d2", "Phone", false)})));
    view.show();
    EXPECT_FALSE(find<QAction>("account.device.d2.revoke")->isEnabled());

    // Cancelling sends nothing.
    find<QAction>("account.device.d1.revoke")->trigger();
    ASSERT_NE(view.revoke_confirmation(), nullptr);
    EXPECT_EQ(view.revoke_confirmation()->text(), "Remove Laptop?");
    QTest::mouseClick(view.revoke_confirmation()->findChild<QPushButton*>(
                          QStringLiteral("account.revoke.cancel.button")),
                      Qt::LeftButton);
    EXPECT_TRUE(sent.empty());

    // The core disables the command while the question is open: the stored copy decides.
    find<QAction>("account.device.d1.revoke")->trigger();
    // The pointer is used again after the next apply, so the open question has to outlive a new
    // view model.
    auto* confirmation = view.revoke_confirmation();
    testing::save_screenshot(*confirmation, "revoke-confirmation");
    view.apply(through_bridge(screen({other_device("d1", "Laptop", false)})));
    QTest::mouseClick(
        confirmation->findChild<QPushButton*>(QStringLiteral("account.revoke.confirm.button")),
        Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(laptop.revoke));
}

// A device may call itself by a name of 300 characters, two words no space breaks: its row wraps
// and shortens it, and the question before revoking it stays on the screen with its buttons; both
// keep the whole name to read out and to show on hover.
TEST_F(AccountScreenViewTest, ALongDeviceNameKeepsItsRowAndTheRevokeQuestionOnTheScreen) {
    // 149 letters, one space and 150 letters make the 300 characters.
    const auto long_name = std::string(149, 'W') + " " + std::string(150, 'm');
    view.apply(through_bridge(screen({other_device("d1", long_name, true)})));
    EXPECT_LT(view.minimumSizeHint().width(), 640) << "the row holds nothing wider";
    view.resize(720, 900);
    view.show();
    // Sizes and shortened texts are settled only once the window is laid out on the screen, so the
    // checks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto whole = QString::fromStdString(long_name);
    const QLabel* name = nullptr;
    for (const auto* label : find("account.device.d1")->findChildren<QLabel*>()) {
        // The label is found by its accessible name, because its visible text is the shortened one
        // and would not match.
        if (label->accessibleName() == whole) {
            name = label;
        }
    }
    ASSERT_NE(name, nullptr) << "the name is read out whole";
    EXPECT_TRUE(name->text().contains(QChar(0x2026))) << "and shown shortened";
    EXPECT_EQ(name->toolTip(), whole);

    find<QAction>("account.device.d1.revoke")->trigger();
    auto* confirmation = view.revoke_confirmation();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(confirmation));
    testing::save_screenshot(*confirmation, "revoke-confirmation-long-name");
    const auto question = QStringLiteral("Remove %1?").arg(whole);
    EXPECT_EQ(confirmation->accessibleName(), question);
    EXPECT_EQ(confirmation->toolTip(), question);
    EXPECT_TRUE(confirmation->text().contains(QChar(0x2026))) << "the name is shortened";
    const auto screen = confirmation->screen()->availableGeometry();
    // On a screen 1920 pixels wide the question may take up to 1440.
    EXPECT_LE(confirmation->width(), screen.width() * 3 / 4) << "the question keeps to a line";
    for (const char* button : {"account.revoke.confirm.button", "account.revoke.cancel.button"}) {
        const auto* shown = confirmation->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(shown, nullptr);
        // The button's corner is mapped into the question's coordinates first, so the check holds
        // however deep the button is nested.
        EXPECT_TRUE(confirmation->rect().contains(
            QRect(shown->mapTo(confirmation, QPoint(0, 0)), shown->size())))
            << button;
    }
    // Ends the question before the fixture and its view are destroyed.
    confirmation->reject();
}

// The second model changes the heading and adds a device, so the screen really is updated while
// the lock button holds the focus. The same button object must still hold it, which fails if apply
// rebuilds the buttons.
TEST_F(AccountScreenViewTest, ANewViewModelKeepsFocus) {
    view.apply(through_bridge(screen({})));
    view.show();
    view.activateWindow();
    auto* lock = find<QPushButton>("account.lock.button");
    lock->setFocus();
    auto renamed = screen({other_device("d3", "Tablet", true)});
    renamed.account_actions.heading = "Your account";
    view.apply(through_bridge(renamed));
    EXPECT_EQ(view.focusWidget(), lock);
}

// The pattern wants three numbers parted by dots, so a build without a version, whose line reads
// "Version Unknown", fails here.
TEST_F(AccountScreenViewTest, ShowsTheVersionTheApplicationWasBuiltAs) {
    auto* version = find<QLabel>("account.version");
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version [0-9]+\\.[0-9]+\\.[0-9]+$"))
                    .match(version->text())
                    .hasMatch())
        << version->text().toStdString();
}

TEST(AccountVersionLine, NamesTheVersionOrUnknown) {
    EXPECT_EQ(version_line(QStringLiteral("1.4.0")), "Version 1.4.0");
    EXPECT_EQ(version_line(QString()), "Version Unknown");
}

}  // namespace
}  // namespace orvella::kit::account
