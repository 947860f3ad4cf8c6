// A workspace the server stops, in the real application against the local server behind a proxy
// that refuses one push as too large: the window says in a person's words that the server refused
// a change, above a labelled Restart and Sign Out and no blank button, never the model's own
// message; Restart opens the workspace again and the change then reaches the server. Whole-screen
// screenshots at 1366×768 and 1200×720 under a window manager. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSize>
#include <QStringList>
#include <chrono>
#include <cstddef>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/flood_proxy.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_for;
using capabilities::testing::run_until;
using namespace std::chrono_literals;
using StoppedWorkspace = AppSession;

const QString restart_button = QStringLiteral("app.restart.button");

// The texts the window in front shows, buttons and labels apart.
QStringList shown(bool buttons) {
    QStringList texts;
    auto* window = front_window();
    if (window == nullptr) {
        return texts;
    }
    if (buttons) {
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible()) {
                texts << button->text();
            }
        }
    } else {
        for (auto* label : window->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
    }
    return texts;
}

TEST_F(StoppedWorkspace, AServerRefusalSaysSoAndRestartOpensTheWorkspaceAgain) {
    FloodProxy proxy(server_.base_url(), 1);
    server_url_ = proxy.base_url();
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    // Settled: the onboarding's pushes are done before one is refused.
    ASSERT_TRUE(run_until([&] { return proxy.open_streams() == 1; }, 30s));
    for (auto before = proxy.pushes_passed(), rounds = std::size_t{0}; rounds < 30; ++rounds) {
        run_for(2s);
        if (proxy.pushes_passed() == before) {
            break;
        }
        before = proxy.pushes_passed();
    }

    const auto pushes = proxy.pushes_passed();
    proxy.refuse_next_push(413);
    const auto run = client(
        {QStringLiteral("add-contact"), QStringLiteral("--first-name"), QStringLiteral("Ada"),
         QStringLiteral("--last-name"), QStringLiteral("Lovelace"), QStringLiteral("--group"),
         QStringLiteral("align"), QStringLiteral("--context"),
         QStringLiteral("Met at the workshop."), QStringLiteral("--next-date"), days_ahead(3)});
    ASSERT_EQ(run.exit_code, 0) << run.errors.toStdString();
    ASSERT_NE(wait_for_enabled(restart_button, 60s), nullptr) << "the workspace did not stop";

    EXPECT_TRUE(shown(false).contains(QStringLiteral(
        "Orvella stopped because the server refused a change from this device. Restart to try "
        "again in a moment. If it stops again, sign out and sign in again.")))
        << shown(false).join('|').toStdString();
    for (const auto& text : shown(false)) {
        EXPECT_FALSE(text.contains(QStringLiteral("failed"))) << "the model's message shows";
    }
    auto buttons = shown(true);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Restart"), QStringLiteral("Sign Out")}))
        << "labelled buttons, none blank";
    for (const auto size : {QSize(1366, 768), QSize(1200, 720)}) {
        size_main_window(size);
        screenshot("stopped-" + std::to_string(size.width()));
    }

    click(restart_button);
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr) << "Restart did not reopen";
    EXPECT_TRUE(run_until([&] { return proxy.pushes_passed() > pushes; }, 60s))
        << "the change never reached the server";
    expect_flow_ended();
}

}  // namespace
}  // namespace orvella::kit::ui_testing
