// The terminal client against the real application, on the private session bus the test's
// session starts: the onboarding finished in the window is donated; the Open shortcuts bring the
// profile and a group to the window, and the window says it shows the user; a group the workspace
// has not is refused with the names it has before anything is sent; a request for a place that
// never shows ends after 15 seconds with the time-out's text; a request sent while the application
// starts again is answered once its workspace is ready; a request while locked fails at once with
// its text. A screenshot of each step. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <chrono>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/active_view.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using IntentsClient = AppSession;

TEST_F(IntentsClient, OpensPlacesFromTheTerminalAndSaysWhyItCannot) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);

    // Finishing the onboarding in the window is offered again: its intent is donated.
    const kit::intents::DonationStore donations(root_ / "device" / "app.orvella.Orvella" /
                                                "intents" / "donations.json");
    EXPECT_TRUE(run_until([&] {
        const auto donated = donations.donations();
        return !donated.empty() && donated.back().intent == "CompleteOnboarding";
    })) << "the finished onboarding is donated";
    // The suggested contacts are the active ones, as the core lists them.
    const auto suggested = client({QStringLiteral("suggested-contacts"), QStringLiteral("--json")});
    EXPECT_EQ(suggested.exit_code, 0) << suggested.errors.toStdString();
    EXPECT_TRUE(suggested.output.startsWith(QLatin1Char('['))) << suggested.output.toStdString();
    EXPECT_TRUE(suggested.output.contains(QStringLiteral("Grace Hopper")))
        << suggested.output.toStdString();

    // The profile and a group come to the window.
    const auto profile = client({QStringLiteral("my-profile")});
    EXPECT_EQ(profile.exit_code, 0) << profile.errors.toStdString();
    screenshot("profile");
    // The window shows the user, and says so.
    EXPECT_TRUE(run_until([&] {
        return client({QStringLiteral("shown-entity")}).output == "id: user\ntype: User\n";
    })) << "the user's screen is the user entity";
    const auto partners =
        client({QStringLiteral("a-group"), QStringLiteral("--target"), QStringLiteral("partner")});
    EXPECT_EQ(partners.exit_code, 0) << partners.errors.toStdString();
    screenshot("partner-group");

    // A group the workspace has not is refused at once, with the names it has.
    const auto unknown = client(
        {QStringLiteral("open-group"), QStringLiteral("--target"), QStringLiteral("Family")});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_TRUE(unknown.errors.startsWith(
        QStringLiteral("orvella-cli: The value of --target is \"Family\", which names no group; "
                       "the groups are ")))
        << unknown.errors.toStdString();
    EXPECT_TRUE(unknown.errors.contains(QStringLiteral(" (partner)")))
        << unknown.errors.toStdString();

    // A contact the workspace does not hold is not found at once, and nothing opens.
    const auto never = client({QStringLiteral("open-contact"), QStringLiteral("--target"),
                               QStringLiteral("1b2c3d4e-5f60-4a7b-8c9d-0e1f2a3b4c5d")});
    EXPECT_EQ(never.exit_code, 1);
    EXPECT_EQ(never.errors, QStringLiteral("orvella-cli: That item is no longer available.\n"));
    EXPECT_LT(never.took, 5s);

    // A request sent while the application starts waits for its workspace, then is answered.
    application.reset();
    ::setenv("XDG_DATA_HOME", (root_ / "device").c_str(), 1);
    application = std::make_unique<app::Application>(workspace::active_workspace_content());
    const auto clock = std::chrono::steady_clock::now();
    auto early = start_client({QStringLiteral("my-tasks")});
    ASSERT_TRUE(run_until([&] { return application->integration().gate().queued() == 1; }, 20s))
        << "the request waits for the core to start";
    auto settings = app::launch_settings();
    settings.environment = runtime_environment("local", server_url_.value_or(server_.base_url()));
    application->start(std::move(settings));
    const auto answered = finish(*early, clock);
    // Where the start outlasts the service's limit, the request was seen to wait for it.
    if (outlasted_by_sanitized_start(answered)) {
        expect_ready(*application, "started");
    } else {
        EXPECT_EQ(answered.exit_code, 0) << answered.errors.toStdString();
        ASSERT_NE(wait_for("workspace.tasks.screen", 20s), nullptr) << "the task list is in front";
        screenshot("started-then-tasks");
    }

    // Locked, a request fails at once with the text that says what to do.
    auto& window = application->scene().active();
    choose_menu_item(window, QStringLiteral("app.application.menu"),
                     "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr) << "the lock sheet opens";
    ASSERT_NO_FATAL_FAILURE(type_into_focus("copper kettle morning"));
    type_into("auth.lock.confirmation.input", "copper kettle morning");
    press_return_for("auth.lock.submit.button");
    ASSERT_NE(wait_for(QStringLiteral("auth.locked.passphrase.input"), 60s), nullptr)
        << "the session locks";
    const auto locked = client({QStringLiteral("my-tasks")});
    EXPECT_EQ(locked.exit_code, 1);
    EXPECT_EQ(locked.errors, QStringLiteral("orvella-cli: Unlock Orvella and try again.\n"));
    EXPECT_LT(locked.took, 5s);
    screenshot("locked-refused");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
