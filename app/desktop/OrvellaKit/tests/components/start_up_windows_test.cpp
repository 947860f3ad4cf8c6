// The start-up's first window: a screen that awaits the person shows at once, a wait only once
// its grace has passed, so a "Loading…" that would flash never appears.
#include <gtest/gtest.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/desktop/OrvellaKit/Scene/app_scene.hpp"

namespace orvella::kit {
namespace {

using view::Stage;
using view::authenticating::AuthenticatingStageViewModel;
using view::scene::SceneViewModel;

// A model with just the scene, the stage and the title set; the rest keeps its defaults.
view::ViewModel at_start(SceneViewModel scene, Stage stage) {
    view::ViewModel model;
    model.scene = scene;
    model.stage = std::move(stage);
    model.title = "Orvella";
    return model;
}

// Wraps a sign-in stage in the activity and the outer stage that the scene expects.
view::ViewModel signing_in(AuthenticatingStageViewModel stage) {
    return at_start(SceneViewModel::Authenticating,
                    Stage{Stage::Authenticating{
                        view::authenticating::AuthenticatingActivityViewModel::from_stage(
                            std::move(stage), {}, std::nullopt)}});
}

// Either window counts, so a case need not say which of the two its stage opens.
bool any_window_shown(AppScene& scene) {
    return scene.authenticating().isVisible() || scene.active().isVisible();
}

TEST(StartUpWindows, AScreenThatAwaitsThePersonShowsAtOnceAndAWaitAfterItsGrace) {
    capabilities::testing::ensure_qt_application();
    const forms::forms::text::content::TextContent empty{
        "", forms::forms::text::content::ContentSource::System};
    // Sign-in is not enabled here, yet the screen still awaits the person, so it must not be held
    // back.
    const auto email = signing_in({AuthenticatingStageViewModel::EnterEmail{
        view::authenticating::verify::EnterEmailScreenViewModel::make("en", empty, std::nullopt,
                                                                      false)}});
    struct Case {
        const char* name;
        std::vector<view::ViewModel> models;
        // Shown without a turn of the event loop.
        bool shown_at_once;
    };
    // The first case applies two models in a row: the loading wait is still in its grace when the
    // e-mail screen arrives, and that screen must not inherit the delay.
    const Case cases[] = {
        {"the e-mail entry after loading",
         {at_start(SceneViewModel::Initializing, Stage{Stage::Loading{"Loading…"}}), email},
         true},
        {"a start-up failure",
         {at_start(SceneViewModel::Initializing, Stage{Stage::Failed{"No disk"}})},
         true},
        {"loading",
         {at_start(SceneViewModel::Initializing, Stage{Stage::Loading{"Loading…"}})},
         false},
        {"a sign-in on its way",
         {signing_in({AuthenticatingStageViewModel::StoringCredentials{"Signing in…"}})},
         false},
    };
    // A new scene for each case, so no window or running grace carries over. The updater is
    // declared before the scene and so outlives it.
    for (const auto& [name, models, shown_at_once] : cases) {
        CoreUpdater updater{[](const app::Event&) {}};
        AppScene scene(updater);
        for (const auto& model : models) {
            scene.apply(model);
        }
        // No events have been processed since the models were applied, so a window visible here
        // was shown by apply itself.
        EXPECT_EQ(any_window_shown(scene), shown_at_once) << name;
        // Turning the event loop lets the grace run out. This catches a wait that is dropped
        // instead of delayed.
        if (!shown_at_once) {
            EXPECT_TRUE(capabilities::testing::run_until([&scene] {
                return any_window_shown(scene);
            })) << name
                << ": its wait shows once the grace has passed";
        }
        // Both are hidden while the scene still exists, so no window stays open into the next
        // case.
        scene.authenticating().hide();
        scene.active().hide();
    }
}

}  // namespace
}  // namespace orvella::kit
