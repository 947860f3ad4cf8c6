// The windows a scene change opens and closes, and what the sign-in window makes of each stage.
#include "app/desktop/OrvellaKit/Scene/window_manager.hpp"

#include <gtest/gtest.h>

#include <QDialog>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticating_window_view.hpp"

namespace orvella::kit {
namespace {

using view::scene::SceneViewModel;

TEST(ActiveWindowFirstSize, KeepsTheWholeWindowWithItsFrameOnAScreensFreeArea) {
    struct Case {
        QSize available;
        QSize first;
    };
    // Each side is the smaller of the preferred 1200x720 and the free area less 16 in width and 48
    // in height. A height of 768 leaves exactly 720, 728 leaves 680, and 1024x576 is cut on both
    // sides to 1008x528.
    const Case cases[] = {
        {{1920, 1040}, {1200, 720}},
        {{1366, 768}, {1200, 720}},
        {{1366, 728}, {1200, 680}},
        {{1024, 576}, {1008, 528}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(active_window_first_size(c.available), c.first)
            << c.available.width() << "x" << c.available.height();
    }
}

TEST(WindowManagerPlan, ClosesTheOldScenesWindowBeforeOpeningTheNew) {
    struct Case {
        SceneViewModel old_scene;
        SceneViewModel new_scene;
        std::string actions;
    };
    // The initializing and authenticating scenes share one window, so moving between them yields
    // an empty plan and the window stays up. An old scene equal to the new one is not a no-op: it
    // closes everything and opens that scene's window afresh.
    const std::vector<Case> cases = {
        {SceneViewModel::Active, SceneViewModel::Active, "close-all,open(active)"},
        {SceneViewModel::Initializing, SceneViewModel::Initializing,
         "close-all,open(authenticating)"},
        {SceneViewModel::Initializing, SceneViewModel::Authenticating, ""},
        {SceneViewModel::Authenticating, SceneViewModel::Initializing, ""},
        {SceneViewModel::Initializing, SceneViewModel::Active,
         "close(authenticating),open(active)"},
        {SceneViewModel::Authenticating, SceneViewModel::Active,
         "close(authenticating),open(active)"},
        {SceneViewModel::Active, SceneViewModel::Authenticating,
         "close(active),open(authenticating)"},
        {SceneViewModel::Active, SceneViewModel::Initializing,
         "close(active),open(authenticating)"},
    };
    for (const auto& c : cases) {
        // Comparing the plan as text checks the order of the steps as well as which steps there
        // are, and needs no widgets.
        EXPECT_EQ(describe(process_window_changes(c.old_scene, c.new_scene)), c.actions)
            << scene_name(c.old_scene) << " -> " << scene_name(c.new_scene);
    }
}

TEST(AuthenticatingWindowModel, FollowsTheStage) {
    using Window = session::AuthenticatingWindowViewModel;
    using Kind = view::authenticated::AuthenticatedViewModelKind;
    // Wraps a session kind in an authenticated stage, leaving the session's other fields at their
    // defaults, so the results below depend on the kind alone.
    const auto signed_in = [](Kind kind) {
        view::authenticated::AuthenticatedViewModel session;
        session.kind = std::move(kind);
        return view::Stage{view::Stage::Authenticated{session}};
    };

    const auto loading =
        session::authenticating_window_view_model({view::Stage::Loading{"Starting…"}});
    ASSERT_TRUE(loading);
    EXPECT_EQ(orvella::get<Window::Loading>(loading->value).message, "Starting…");

    // Of the three texts the stage carries, the middle one becomes the loading message.
    const auto invalidated = session::authenticating_window_view_model(
        {view::Stage::FulfillingClientInvalidation{{"", "Signing out…", ""}}});
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_TRUE(invalidated);
    EXPECT_EQ(orvella::get<Window::Loading>(invalidated->value).message, "Signing out…");

    const auto activating = session::authenticating_window_view_model(
        signed_in({Kind::Activating{{"Waiting", "Approve this device", {}}}}));
    ASSERT_TRUE(activating);
    EXPECT_EQ(orvella::get<Window::Activating>(activating->value).title, "Waiting");

    // These three kinds give an empty result although the stage is authenticated; activating,
    // above, is the one signed-in kind tried here that still has a model for this window.
    EXPECT_FALSE(session::authenticating_window_view_model(signed_in({Kind::Locked{}})));
    EXPECT_FALSE(session::authenticating_window_view_model(signed_in({Kind::Active{}})));
    EXPECT_FALSE(session::authenticating_window_view_model(signed_in({Kind::Failed{}})));
}

TEST(WindowManagerWindows, OpensAndClosesOnlyItsOwnWindows) {
    // Qt needs the application object before the first widget is constructed.
    capabilities::testing::ensure_qt_application();
    // Two applications in one process (two devices of a window test) name their windows alike.
    QWidget mine[2];
    QWidget other[2];
    for (auto* pair : {mine, other}) {
        pair[0].setObjectName("authenticating");
        pair[1].setObjectName("active");
    }
    // Shown up front as a witness: a manager that looked windows up by name across the process
    // would close this one too.
    other[1].show();
    // The manager gets its windows through this callback, which refers to the array instead of
    // copying it. The array is declared earlier, so it outlives the manager.
    WindowManager manager([&mine] { return std::vector<QWidget*>{&mine[0], &mine[1]}; });

    // Passing the same scene twice takes the close-all path, the broadest one, so it is where a
    // foreign window would be most at risk.
    manager.handle_scene_change(SceneViewModel::Authenticating, SceneViewModel::Authenticating);
    EXPECT_TRUE(mine[0].isVisible());
    EXPECT_FALSE(other[0].isVisible());
    EXPECT_TRUE(other[1].isVisible()) << "closing every window closes only its own";

    // This change closes one named window and opens another, and both names also exist in the
    // other pair.
    manager.handle_scene_change(SceneViewModel::Authenticating, SceneViewModel::Active);
    EXPECT_FALSE(mine[0].isVisible());
    EXPECT_TRUE(mine[1].isVisible());
    EXPECT_TRUE(other[1].isVisible());
}

TEST(WindowManagerWindows, ClosingASceneClosesTheSheetsItsWindowHoldsOpen) {
    capabilities::testing::ensure_qt_application();
    QWidget windows[2];
    windows[0].setObjectName("authenticating");
    windows[1].setObjectName("active");
    // The window owns the sheet and deletes it. A dialog with a parent is still a top-level window
    // of its own, so hiding the parent does not by itself hide the dialog.
    auto* sheet = new QDialog(&windows[1]);
    WindowManager manager([&windows] { return std::vector<QWidget*>{&windows[0], &windows[1]}; });
    // Opens the active window first, so that the sheet appears over a visible parent.
    manager.handle_scene_change(SceneViewModel::Active, SceneViewModel::Active);
    // Unlike exec(), open() returns at once, which lets the test change the scene while the sheet
    // is showing.
    sheet->open();
    ASSERT_TRUE(sheet->isVisible());

    // Deleting the account signs out while its sheet still shows.
    manager.handle_scene_change(SceneViewModel::Active, SceneViewModel::Authenticating);
    EXPECT_FALSE(windows[1].isVisible());
    EXPECT_FALSE(sheet->isVisible()) << "the sheet goes with its window";
    EXPECT_TRUE(windows[0].isVisible());
}

}  // namespace
}  // namespace orvella::kit
