// The real application (real core, real executors, the Secret Service of a private bus, the local
// server on a free port) driven only through its windows: a person signs up with the code the
// server sent, keeps the recovery key and reaches the workspace; quits and starts again into the
// same session; is refused recovery from the same data folder emptied, since that folder is the
// same device to the server and its client is active; signs out through the menu bar; and
// recovers with the key from another data folder, which is a device of its own. Every screen on
// the way is kept as a screenshot. Run through tests/support/private_desktop_session.sh, which
// starts the display and the Secret Service.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using SessionFlow = AppSession;

TEST_F(SessionFlow, SignsUpResumesIsRefusedRecoveryOnTheSameDeviceSignsOutAndRecoversOnAnother) {
    QString recovery_key;
    {
        // A new address registers: the name, then the recovery key shown once.
        auto application = launch("first");
        recovery_key = sign_up();
        ASSERT_FALSE(recovery_key.isEmpty());

        // Signed in: the sign-in window gives way to the main window, which opens the workspace.
        expect_signed_in(*application, "signed-in");
        expect_ready(*application, "ready");
    }
    {
        // Started again, the stored session opens the workspace without signing in.
        auto application = launch("first");
        expect_ready(*application, "resumed");
    }
    {
        // The same data folder emptied is the same device to the server (a local development
        // build's device is its data folder on this machine), and that device's client is
        // active: the server refuses the recovery, and the window says so.
        std::filesystem::rename(root_ / "first", root_ / "first-kept");
        {
            auto application = launch("first");
            verify_email("auth.email.recover.button", "recover");
            auto* back = wait_for("auth.recovery.retry.button");
            ASSERT_NE(back, nullptr) << "the refusal is shown with a way back";
            EXPECT_EQ(visible_widget("auth.recovery.prompt.input"), nullptr);
            screenshot(*back, "recovery-refused");
        }
        std::filesystem::remove_all(root_ / "first");
        std::filesystem::rename(root_ / "first-kept", root_ / "first");
    }
    {
        // Signing out through the application menu returns to the sign-in window.
        auto application = launch("first");
        expect_ready(*application, "before-sign-out");
        choose_menu_item(application->scene().active(), "app.application.menu",
                         "app.logout.button");
        ASSERT_NE(wait_for(email_input, std::chrono::seconds(60)), nullptr)
            << "signing out returns to the e-mail entry";
        EXPECT_FALSE(application->scene().active().isVisible());
    }
    {
        // Another data folder on this machine is another device: the recovery key shown at
        // sign-up signs it in.
        auto application = launch("other-device");
        // A second recovery code for the address waits out the server's interval between codes.
        server_.advance(devserver::Policy{}.code_interval);
        verify_email("auth.email.recover.button", "recover");
        ASSERT_NE(wait_for("auth.recovery.prompt.input"), nullptr) << "the key is asked for";
        type_into("auth.recovery.prompt.input", recovery_key);
        screenshot(*visible_widget("auth.recovery.prompt.input"), "recovery-prompt");
        click("auth.recovery.prompt.submit.button");
        expect_ready(*application, "recovered");
    }
}

}  // namespace
}  // namespace orvella::kit::ui_testing
