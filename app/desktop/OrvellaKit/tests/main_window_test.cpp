// The main window shows the root view model's scene and stage as text, found by object name.
#include "app/desktop/OrvellaKit/Scene/main_window.hpp"

#include <gtest/gtest.h>

#include <QLabel>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

TEST(MainWindow, ShowsSceneStageAndTitle) {
    // Qt needs its application object before the first widget is constructed, so this comes before
    // the window.
    capabilities::testing::ensure_qt_application();
    MainWindow window;
    view::ViewModel model;
    model.scene = view::scene::SceneViewModel::Authenticating;
    model.stage = {view::Stage::Loading{"Starting"}};
    model.title = "Orvella — sign in";
    window.apply(model);
    // Labels are looked up by object name, so renaming one in the window makes this lookup return
    // null.
    EXPECT_EQ(window.findChild<QLabel*>("scene")->text().toStdString(), "authenticating");
    EXPECT_EQ(window.findChild<QLabel*>("stage")->text().toStdString(), "loading: Starting");
    EXPECT_EQ(window.windowTitle().toStdString(), "Orvella — sign in");

    // Applying to the same window again must replace the old stage text. The label is also held
    // against stage_text, so the two cannot drift apart unnoticed.
    model.stage = {view::Stage::Failed{"no network"}};
    window.apply(model);
    EXPECT_EQ(stage_text(model), "failed: no network");
    EXPECT_EQ(window.findChild<QLabel*>("stage")->text().toStdString(), "failed: no network");
}

}  // namespace
}  // namespace orvella::kit
