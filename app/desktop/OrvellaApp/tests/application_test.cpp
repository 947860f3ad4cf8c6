// The whole shell offscreen with the real core: it starts without the user doing anything, the
// core's requests are carried out and answered until a fresh install settles on signing in, and
// the main window shows the scene and stage the root view model reports.
#include "app/desktop/OrvellaApp/application.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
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
    application.window().show();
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
    auto* scene = application.window().findChild<QLabel*>("scene");
    auto* stage = application.window().findChild<QLabel*>("stage");
    ASSERT_TRUE(run_until([&] {
        const auto& view = application.core().view();
        return stage->text().toStdString().starts_with("authenticating") &&
               scene->text().toStdString() == kit::scene_text(view) &&
               stage->text().toStdString() == kit::stage_text(view);
    })) << stage->text().toStdString();
    EXPECT_TRUE(application.window().isVisible());
    fs::remove_all(data);
}

TEST(Application, LaunchSettingsDescribeThisShell) {
    ::unsetenv("ORVELLA_REGRESSION_TIMEZONE");
    const auto settings = launch_settings();
    EXPECT_EQ(settings.shell_type, api::client::details::ShellType::Linux);
    EXPECT_EQ(settings.autosave_timing, forms::AutosaveTiming::Debounced);
    EXPECT_EQ(settings.default_selection_behavior,
              workspace_activity::selection::DefaultSelectionBehavior::Automatic);
    EXPECT_EQ(settings.timezone.value.index(), 0u) << "default";
    EXPECT_EQ(settings.environment.kind, effects::environment::RuntimeKind::Production);

    ::setenv("ORVELLA_REGRESSION_TIMEZONE", "UTC", 1);
    EXPECT_EQ(launch_settings().timezone.value.index(), 1u) << "overridden";
    ::unsetenv("ORVELLA_REGRESSION_TIMEZONE");
}

}  // namespace
}  // namespace orvella::app
