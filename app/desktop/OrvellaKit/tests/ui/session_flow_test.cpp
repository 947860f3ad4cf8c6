// The real application (real core, real executors, the Secret Service of a private bus, the local
// server on a free port) driven only through its windows: a person signs up with the code the
// server sent, keeps the recovery key and reaches the workspace; quits and starts again into the
// same session; is refused recovery from a fresh data folder, since this machine is the same
// device to the server and its client is active; signs out through the menu bar; and recovers
// with the key from a fresh data folder that is a device of its own. Every screen on the way is
// kept as a screenshot. Run through tests/support/private_desktop_session.sh, which starts the
// display and the Secret Service.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Core/launch_device_identity.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_workspace_view.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "tests/support/local_server.hpp"

namespace orvella::kit::ui_testing {
namespace {

namespace fs = std::filesystem;
using capabilities::testing::run_until;

const QString email_input = "auth.email.input";
const QString code_input = "auth.verify.code.input";
const std::string email = "ada@example.com";

class SessionFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("ORVELLA_PRIVATE_SECRET_SERVICE") == nullptr) {
            GTEST_SKIP()
                << "no private Secret Service and display (run through private_desktop_session.sh)";
        }
        capabilities::testing::ensure_qt_application();
        root_ = fs::temp_directory_path() / ("orvella-ui-" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove_all(root_); }

    // Starts the application on its own data folder, against the test's server.
    std::unique_ptr<app::Application> launch(const std::string& data_folder) {
        ::setenv("XDG_DATA_HOME", (root_ / data_folder).c_str(), 1);
        auto application =
            std::make_unique<app::Application>(kit::workspace::active_workspace_content());
        auto settings = app::launch_settings();
        settings.environment = kit::runtime_environment("local", server_.base_url());
        application->start(std::move(settings));
        return application;
    }

    // Asks for a code for the address with the given button, and types the one the server sent.
    void verify_email(const QString& button, std::string_view purpose) {
        ASSERT_NE(wait_for(email_input), nullptr) << "the sign-in window asks for an address";
        screenshot(*visible_widget(email_input), "sign-in");
        type_into(email_input, QString::fromStdString(email));
        click(button);
        ASSERT_NE(wait_for(code_input), nullptr) << "the code screen follows";
        screenshot(*visible_widget(code_input), std::string(purpose) + "-code");
        type_into(code_input, QString::fromStdString(server_.code(purpose, email)));
    }

    // The main window alone is on screen, showing the signed-in session: the workspace opening
    // (the core does not open the workspace yet) or the workspace's root.
    static void expect_signed_in(app::Application& application, const std::string& screen) {
        auto& active = application.scene().active();
        ASSERT_TRUE(run_until([&] { return active.isVisible(); }, std::chrono::seconds(60)))
            << "the main window opens";
        EXPECT_FALSE(application.scene().authenticating().isVisible());
        EXPECT_TRUE(run_until([&active] {
            // The kit's widgets carry no meta-object of their own, so findChildren<WaitingLayout*>
            // would match every widget: pick the waiting layouts out by their C++ type.
            const auto children = active.findChildren<QWidget*>();
            return visible_widget("workspace.active.root") != nullptr ||
                   std::any_of(children.begin(), children.end(), [](const QWidget* child) {
                       return dynamic_cast<const WaitingLayout*>(child) != nullptr &&
                              child->isVisible();
                   });
        }));
        screenshot(active, screen);
    }

    testing::support::LocalServer server_;
    fs::path root_;
};

TEST_F(SessionFlow, SignsUpResumesIsRefusedRecoveryOnTheSameDeviceSignsOutAndRecoversOnAnother) {
    QString recovery_key;
    {
        auto application = launch("first");
        verify_email("auth.email.submit.button", "sign-in");

        // A new address registers: the name, then the recovery key shown once.
        ASSERT_NE(wait_for("auth.name.first.input"), nullptr);
        screenshot(*visible_widget("auth.name.first.input"), "name");
        type_into("auth.name.first.input", "Ada");
        type_into("auth.name.last.input", "Lovelace");
        click("auth.name.submit.button");

        auto* key = qobject_cast<QPlainTextEdit*>(
            wait_for("auth.recovery.key.text", std::chrono::seconds(60)));
        ASSERT_NE(key, nullptr) << "the recovery key is shown";
        recovery_key = key->toPlainText();
        EXPECT_TRUE(recovery_key.startsWith("AGE-SECRET-KEY-"));
        screenshot(*key, "recovery-key");
        click("auth.recovery.continue.button");

        // Signed in: the sign-in window gives way to the main window.
        expect_signed_in(*application, "signed-in");
    }
    {
        // Started again, the stored session opens without signing in.
        auto application = launch("first");
        expect_signed_in(*application, "resumed");
    }
    {
        // A fresh data folder on this machine is the same device to the server (the device id
        // comes from the machine id), and that device's client is active: the server refuses
        // the recovery, and the window says so.
        auto application = launch("second");
        verify_email("auth.email.recover.button", "recover");
        auto* back = wait_for("auth.recovery.retry.button");
        ASSERT_NE(back, nullptr) << "the refusal is shown with a way back";
        EXPECT_EQ(visible_widget("auth.recovery.prompt.input"), nullptr);
        screenshot(*back, "recovery-refused");
    }
    {
        // Signing out through the application menu returns to the sign-in window.
        auto application = launch("first");
        expect_signed_in(*application, "before-sign-out");
        choose_menu_item(application->scene().active(), "app.application.menu",
                         "app.logout.button");
        ASSERT_NE(wait_for(email_input, std::chrono::seconds(60)), nullptr)
            << "signing out returns to the e-mail entry";
        EXPECT_FALSE(application->scene().active().isVisible());
    }
    {
        // A fresh data folder given a device identity of its own is another device: the
        // recovery key shown at sign-up signs it in. Only local development builds honour the
        // identity; any other build stays the same device and is refused as before.
        ::setenv("ORVELLA_DEVICE_ID", "5d1f7c3a-8e2b-4f60-a9d4-3c7e1b2a6f08", 1);
        const bool own_device = kit::launch_device_identity().has_value();
        auto application = launch("other-device");
        ::unsetenv("ORVELLA_DEVICE_ID");
        // A second recovery code for the address waits out the server's interval between codes.
        server_.advance(devserver::Policy{}.code_interval);
        verify_email("auth.email.recover.button", "recover");
        if (!own_device) {
            ASSERT_NE(wait_for("auth.recovery.retry.button"), nullptr)
                << "a build other than local development ignores the identity";
            return;
        }
        ASSERT_NE(wait_for("auth.recovery.prompt.input"), nullptr) << "the key is asked for";
        type_into("auth.recovery.prompt.input", recovery_key);
        screenshot(*visible_widget("auth.recovery.prompt.input"), "recovery-prompt");
        click("auth.recovery.prompt.submit.button");
        expect_signed_in(*application, "recovered");
        EXPECT_TRUE(run_until([&application] {
            const auto labels = application->scene().active().findChildren<QLabel*>();
            return visible_widget("workspace.active.root") != nullptr ||
                   std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
                       return label->isVisible() &&
                              label->text() == QString("Opening your private workspace…");
                   });
        })) << "the signed-in main window opens the workspace";
    }
}

}  // namespace
}  // namespace orvella::kit::ui_testing
