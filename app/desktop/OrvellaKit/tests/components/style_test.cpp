// The semantic colours read on both a light and a dark window, and every icon role and shell mark
// has a picture even where the desktop's icon theme has none.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <set>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::kit::style {
namespace {

QPalette window_palette(QColor window, QColor text) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

TEST(Style, EveryColourRoleStandsOutFromALightAndADarkWindow) {
    capabilities::testing::ensure_qt_application();
    const auto count = wire::UnitEnum<view::color::AppColor>::case_names.size();
    for (const auto& palette : {window_palette(QColor(246, 246, 246), Qt::black),
                                window_palette(QColor(30, 30, 30), Qt::white)}) {
        const double window = palette.color(QPalette::Window).lightnessF();
        for (std::size_t index = 0; index < count; ++index) {
            const auto role = static_cast<view::color::AppColor>(index);
            EXPECT_GT(std::abs(color(role, palette).lightnessF() - window), 0.2)
                << "role " << index << " on " << (is_dark(palette) ? "dark" : "light");
        }
        EXPECT_GT(std::abs(error_color(palette).lightnessF() - window), 0.2);
        EXPECT_NE(sidebar_tile_surface(palette), palette.color(QPalette::Window));
    }
}

TEST(Style, EveryIconHasABundledFallback) {
    capabilities::testing::ensure_qt_application();
    const auto count = wire::UnitEnum<view::icon::AppIcon>::case_names.size();
    std::set<std::string_view> names;
    for (std::size_t index = 0; index < count; ++index) {
        const auto role = static_cast<view::icon::AppIcon>(index);
        EXPECT_TRUE(names.insert(icon_theme_name(role)).second)
            << index << ": every role has a picture of its own in the theme";
        EXPECT_TRUE(QFile::exists(icon_fallback_path(role))) << index;
        EXPECT_FALSE(icon_theme_name(role).empty()) << index;
        EXPECT_FALSE(icon(role).isNull()) << index;
    }
    EXPECT_FALSE(icon(ShellIcon::Warning).isNull());
}

}  // namespace
}  // namespace orvella::kit::style
