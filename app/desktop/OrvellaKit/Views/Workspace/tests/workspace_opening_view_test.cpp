// The opening page's lock opens once a moment after the page appears, and stays closed when the
// desktop has turned animations off.
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_opening_view.hpp"

#include <gtest/gtest.h>

#include <QProxyStyle>
#include <chrono>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::kit::workspace {
namespace {

// A desktop whose animation switch is off: the style gives animations no time.
class StillStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_Widget_Animation_Duration
                   ? 0
                   : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

TEST(WorkspaceOpeningView, TheLockOpensOnceUnlessTheDesktopReducesMotion) {
    capabilities::testing::ensure_qt_application();
    const struct {
        const char* name;
        bool still;
        bool opens;
    } cases[] = {{"animations on", false, true}, {"animations off", true, false}};
    CoreUpdater updater{[](const app::Event&) {}};
    for (const auto& [name, still, opens] : cases) {
        SCOPED_TRACE(name);
        StillStyle style;
        WorkspaceOpeningView view(updater);
        if (still) {
            view.setStyle(&style);
        }
        view.apply("Opening your workspace…");
        view.show();
        EXPECT_FALSE(view.unlocked()) << "the lock shows closed first";
        capabilities::testing::run_for(std::chrono::milliseconds(1200));
        EXPECT_EQ(view.unlocked(), opens);
    }
}

}  // namespace
}  // namespace orvella::kit::workspace
