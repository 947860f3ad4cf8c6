/*
 * Takes one application from an empty data folder to an open workspace, the way a person would.
 * The fixture picks a root folder per test, and each launch puts a device's data folder below it
 * and points the application at the server. The sign-in steps then act on whatever window is in
 * front, so an application has to be launched first, and with several devices a `Within` has to be
 * alive. The final checks wait until the main window has taken over and no sheet is left open.
 */
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

#include <unistd.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_view.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

// Both windows are listed because a device moves from the first to the second during sign-in, so
// one `Within` covers the whole flow.
std::vector<QWidget*> windows_of(app::Application& application) {
    return {&application.scene().authenticating(), &application.scene().active()};
}

void AppSession::SetUp() {
    // Skipping returns before root_ is set, and the test body does not run.
    if (std::getenv("ORVELLA_PRIVATE_SECRET_SERVICE") == nullptr) {
        GTEST_SKIP()
            << "no private Secret Service and display (run through private_desktop_session.sh)";
    }
    capabilities::testing::ensure_qt_application();
    // The process id keeps parallel runs apart: process 4242 running test Opens gets
    // "orvella-ui-4242-Opens".
    root_ = std::filesystem::temp_directory_path() /
            ("orvella-ui-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A process killed in mid-test never gets here, so its data folder survives for a scenario that
// starts on it again.
void AppSession::TearDown() {
    std::filesystem::remove_all(root_);
}

// The variable belongs to the whole process, so each launch replaces it before building its
// application. Launching the same folder name again is a restart on the same data.
std::unique_ptr<app::Application> AppSession::launch(const std::string& data_folder) {
    ::setenv("XDG_DATA_HOME", (root_ / data_folder).c_str(), 1);
    auto application =
        std::make_unique<app::Application>(kit::workspace::active_workspace_content());
    auto settings = app::launch_settings();
    settings.environment =
        kit::runtime_environment("local", server_url_.value_or(server_.base_url()));
    application->start(std::move(settings));
    return application;
}

void AppSession::ask_for_code(const QString& button, std::string_view purpose) {
    // Must come before the screenshot, which dereferences the widget found.
    ASSERT_NE(wait_for(email_input), nullptr) << "the sign-in window asks for an address";
    screenshot(*visible_widget(email_input), "sign-in");
    type_into(email_input, QString::fromStdString(email));
    click(button);
    ASSERT_NE(wait_for(code_input), nullptr) << "the code screen follows";
    screenshot(*visible_widget(code_input), std::string(purpose) + "-code");
}

// Here the purpose also selects the code on the server, beyond naming the screenshot. Returns once
// the code is typed, without waiting for the next screen.
void AppSession::verify_email(const QString& button, std::string_view purpose) {
    ASSERT_NO_FATAL_FAILURE(ask_for_code(button, purpose));
    type_into(code_input, QString::fromStdString(server_.code(purpose, email)));
}

// ASSERT macros need a void function, so failures are added by hand and an empty key tells the
// caller to stop.
QString AppSession::sign_up(const QString& first_name, const QString& last_name) {
    verify_email("auth.email.submit.button", "sign-in");
    if (wait_for("auth.name.first.input") == nullptr) {
        ADD_FAILURE() << "a new address is asked for a name";
        return {};
    }
    screenshot(*visible_widget("auth.name.first.input"), "name");
    type_into("auth.name.first.input", first_name);
    type_into("auth.name.last.input", last_name);
    click("auth.name.submit.button");
    auto* key =
        qobject_cast<QPlainTextEdit*>(wait_for("auth.recovery.key.text", key_derivation_wait));
    // Null covers both a timeout and a widget of another type.
    if (key == nullptr) {
        ADD_FAILURE() << "the recovery key is shown";
        return {};
    }
    const auto recovery_key = key->toPlainText();
    EXPECT_TRUE(recovery_key.startsWith("AGE-SECRET-KEY-"));
    screenshot(*key, "recovery-key");
    click("auth.recovery.continue.button");
    return recovery_key;
}

void AppSession::expect_signed_in(app::Application& application, const std::string& screen) {
    auto& active = application.scene().active();
    ASSERT_TRUE(run_until([&] { return active.isVisible(); }, key_derivation_wait))
        << "the main window opens";
    EXPECT_FALSE(application.scene().authenticating().isVisible());
    EXPECT_TRUE(run_until(
        [&active] {
            if (front_window() != &active) {
                return false;
            }
            // The kit's widgets carry no meta-object of their own, so findChildren<WaitingLayout*>
            // would match every widget: pick the waiting layouts out by their C++ type.
            const auto children = active.findChildren<QWidget*>();
            // The window check leaves out children that belong to a dialog owned by the main
            // window.
            return std::any_of(children.begin(), children.end(), [&active](const QWidget* child) {
                return child->isVisible() && child->window() == &active &&
                       (child->objectName() == "workspace.active.root" ||
                        child->objectName() == "onboarding.step" ||
                        dynamic_cast<const WaitingLayout*>(child) != nullptr);
            });
        },
        key_derivation_wait))
        << "the main window is in front with the session";
    expect_flow_ended();
    screenshot(screen);
}

// Stricter than expect_signed_in: a waiting layout is not enough.
void AppSession::expect_ready(app::Application& application, const std::string& screen) {
    auto& active = application.scene().active();
    ASSERT_TRUE(run_until([&] { return active.isVisible(); }, key_derivation_wait))
        << "the main window opens";
    // A new workspace shows its onboarding step, an onboarded one the active frame; both in the
    // main window, in front. The main window shows before an unlock's derivation ends.
    const QRegularExpression frame(R"(^(workspace\.active\.root|onboarding\.step)$)");
    ASSERT_TRUE(run_until(
        [&] {
            const auto* shown = visible_widget(frame);
            return shown != nullptr && shown->window() == &active;
        },
        key_derivation_wait))
        << "the workspace opens in front";
    // The screenshot is taken even if this fails, showing what stayed open.
    expect_flow_ended();
    screenshot(screen);
}

}  // namespace orvella::kit::ui_testing
