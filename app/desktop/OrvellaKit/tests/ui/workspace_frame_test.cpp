// The workspace frame a person reaches after signing up, in the real application against the local
// server: the new workspace onboards, so the frame shows the onboarding step alone, without the
// sidebar; the application menu lists Manage Account, but the core offers it (and the account
// screen) only once the workspace is active, so the item stays unavailable. Run through
// tests/support/private_desktop_session.sh, which starts the display and the Secret Service.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using WorkspaceFrame = AppSession;

TEST_F(WorkspaceFrame, ANewWorkspaceShowsItsOnboardingStepWithManageAccountUnavailable) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    EXPECT_NE(visible_widget("onboarding.step"), nullptr);
    EXPECT_EQ(visible_widget("workspace.active.root"), nullptr);
    EXPECT_EQ(visible_widget("sidebar.root"), nullptr);

    auto* menu = application->scene().active().findChild<QMenu*>("app.application.menu");
    ASSERT_NE(menu, nullptr);
    auto* manage_account = menu->findChild<QAction*>("app.manage-account.menu.button");
    ASSERT_NE(manage_account, nullptr) << "the menu lists Manage Account";
    EXPECT_FALSE(manage_account->isEnabled());
    EXPECT_FALSE(manage_account->text().isEmpty());
}

}  // namespace
}  // namespace orvella::kit::ui_testing
