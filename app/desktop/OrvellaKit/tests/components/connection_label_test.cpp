// "Reconnecting…" and "Offline" come and go without moving what the main window shows under the
// pointer: the session's connection label stands where it displaces nothing, and is never cut to
// the width of the text it showed before.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/desktop/OrvellaKit/Scene/app_scene.hpp"

namespace orvella::kit {
namespace {

using view::authenticated::AuthenticatedViewModelKind;
using view::authenticated::cloud_session::ConnectionStatusViewModel;

// Builds a complete model for a signed-in session whose workspace is still opening. Only the
// connection and its label vary between calls, so any shift in the layout comes from them.
view::ViewModel opening(ConnectionStatusViewModel connection, std::optional<std::string> label) {
    view::authenticated::AuthenticatedViewModel session;
    session.logout = view::authenticated::logout_command("en");
    session.session = connection;
    session.session_label = std::move(label);
    session.kind = AuthenticatedViewModelKind{AuthenticatedViewModelKind::Active{
        {view::authenticated::active::ActiveViewModel::Bootstrapping{"Opening…"}}}};
    view::ViewModel model;
    model.scene = view::scene::SceneViewModel::Active;
    // The session is copied into the stage here, so its fields have to be filled in before this
    // line.
    model.stage = view::Stage{view::Stage::Authenticated{session}};
    model.title = "Orvella";
    return model;
}

TEST(ConnectionLabel, ComesAndGoesWithoutMovingTheWindowsContent) {
    capabilities::testing::ensure_qt_application();
    CoreUpdater updater{[](const app::Event&) {}};
    ActiveWindow window(updater, session::placeholder_active_content());
    window.resize(1200, 720);
    window.show();
    // The baseline is the online state without a label. The page's place and the menu bar's height
    // are measured once here and compared after each later change.
    window.apply(opening(ConnectionStatusViewModel::Online, std::nullopt));
    capabilities::testing::run_for(std::chrono::milliseconds(50));
    auto* page = window.findChild<QWidget*>(QStringLiteral("workspace.opening"));
    ASSERT_NE(page, nullptr);
    // Mapped to window coordinates, so a move of any parent between the page and the window shows
    // up too, as does a change of size.
    const QRect place(page->mapTo(&window, QPoint(0, 0)), page->size());
    const auto bar = window.menuBar()->height();
    // The order matters: the longer "Reconnecting…" follows the shorter "Offline", which would
    // reveal a label still held to its former width. The last step removes the label again.
    for (const auto& [connection, label] :
         {std::pair{ConnectionStatusViewModel::Reconnecting,
                    std::optional<std::string>("Reconnecting…")},
          std::pair{ConnectionStatusViewModel::Offline, std::optional<std::string>("Offline")},
          std::pair{ConnectionStatusViewModel::Reconnecting,
                    std::optional<std::string>("Reconnecting…")},
          std::pair{ConnectionStatusViewModel::Online, std::optional<std::string>()}}) {
        window.apply(opening(connection, label));
        capabilities::testing::run_for(std::chrono::milliseconds(50));
        // Without a label, "online" is the text searched for, and no visible label may show it.
        const auto text = label.value_or("online");
        EXPECT_EQ(QRect(page->mapTo(&window, QPoint(0, 0)), page->size()), place) << text;
        EXPECT_EQ(window.menuBar()->height(), bar) << text;
        bool shown = false;
        // Labels are matched by visible text and not by object name, so the test does not depend
        // on where the window puts them.
        for (const auto* found : window.findChildren<QLabel*>()) {
            if (found->isVisible() && found->text().toStdString() == text) {
                shown = true;
                // A label narrower than its size hint would clip its text.
                EXPECT_GE(found->width(), found->sizeHint().width()) << text << " is cut";
            }
        }
        EXPECT_EQ(shown, label.has_value()) << text;
    }
}

}  // namespace
}  // namespace orvella::kit
