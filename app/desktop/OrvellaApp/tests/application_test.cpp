// The whole shell offscreen with the real core: it starts without the user doing anything, the
// core's requests are carried out and answered until a fresh install settles on signing in, and
// the sign-in window alone is on screen, asking for the e-mail address.
#include "app/desktop/OrvellaApp/application.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaApp/first_screen.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::app {
namespace {

namespace fs = std::filesystem;
using capabilities::testing::run_until;

TEST(Application, StartsAndShowsTheCoresFirstStage) {
    capabilities::testing::ensure_qt_application();
    const auto data = fs::temp_directory_path() / ("orvella-app-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    log::testing::RecordCapture capture("shell::live_bridge=debug");

    Application application;
    application.start();
    const auto answered = [&] {
        for (const auto& record : capture.records()) {
            if (record.message.starts_with("resolve: id=")) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(run_until(answered)) << "the core's first request was answered";

    // A fresh install settles, without the user doing anything, on signing in.
    auto& window = application.scene().authenticating();
    ASSERT_TRUE(run_until([&] {
        const auto* email = window.findChild<QLineEdit*>("auth.email.input");
        return email != nullptr && email->isVisible();
    }));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(application.scene().active().isVisible());
    fs::remove_all(data);
}

// A signed-in device starts on its workspace, its onboarding or its locked screen: each counts as
// the first screen, as the e-mail entry does, so a launch measured there ends at once.
TEST(Application, TheFirstScreenIsAnyScreenAPersonStartsOn) {
    for (const char* identifier : {"auth.email.input", "workspace.active.root", "onboarding.step",
                                   "auth.locked.passphrase.input"}) {
        EXPECT_TRUE(starts_first_screen(QString::fromLatin1(identifier))) << identifier;
    }
    for (const char* identifier : {"", "admission.waiting", "authenticating.content"}) {
        EXPECT_FALSE(starts_first_screen(QString::fromLatin1(identifier))) << identifier;
    }
}

TEST(Application, LaunchSettingsDescribeThisShell) {
    ::unsetenv("ORVELLA_REGRESSION_TIMEZONE");
    const auto settings = launch_settings();
    EXPECT_EQ(settings.shell_type, api::client::details::ShellType::Linux);
    EXPECT_EQ(settings.autosave_timing, forms::AutosaveTiming::Debounced);
    EXPECT_EQ(settings.default_selection_behavior,
              workspace_activity::selection::DefaultSelectionBehavior::Automatic);
    EXPECT_EQ(settings.timezone.value.index(), 0u) << "default";
    EXPECT_EQ(settings.environment, kit::launch_runtime_environment()) << "the build's setting";

    ::setenv("ORVELLA_REGRESSION_TIMEZONE", "UTC", 1);
    EXPECT_EQ(launch_settings().timezone.value.index(), 1u) << "overridden";
    ::unsetenv("ORVELLA_REGRESSION_TIMEZONE");
}

}  // namespace
}  // namespace orvella::app
