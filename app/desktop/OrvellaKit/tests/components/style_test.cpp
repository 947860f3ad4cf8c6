// The semantic colours read on both a light and a dark window, and every icon role and shell mark
// has a picture even where the desktop's icon theme has none. Warning-red texts and buttons take
// the new theme's red when the desktop switches between light and dark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <set>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/review_panel.hpp"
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

TEST(Style, EveryIconRoleHasABundledPictureOfItsOwnThatDraws) {
    capabilities::testing::ensure_qt_application();
    const auto draws = [](const QString& path) {
        const QImage image = QIcon(path).pixmap(24).toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto count = wire::UnitEnum<view::icon::AppIcon>::case_names.size();
    std::set<QString> pictures;
    for (std::size_t index = 0; index < count; ++index) {
        const auto path = icon_fallback_path(static_cast<view::icon::AppIcon>(index));
        EXPECT_TRUE(pictures.insert(path).second) << index << " shares " << path.toStdString();
        EXPECT_TRUE(draws(path)) << path.toStdString();
    }
    for (const auto shell : {ShellIcon::AddPerson, ShellIcon::Warning, ShellIcon::Filter,
                             ShellIcon::Offline, ShellIcon::ExternalLink, ShellIcon::Checkmark,
                             ShellIcon::Syncing, ShellIcon::Information}) {
        EXPECT_TRUE(draws(icon_fallback_path(shell))) << icon_theme_name(shell);
    }
}

TEST(Style, AReviewPanelInsetsItsContentOnItsOwnSurface) {
    capabilities::testing::ensure_qt_application();
    QWidget window;
    auto& panel = *new ReviewPanel(&window);
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QLabel(QStringLiteral("Reviewed"));
    layout->addWidget(content);
    panel.resize(300, 100);
    window.resize(300, 100);
    window.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(content->geometry(), QRect(16, 16, 268, 68));
    const QImage drawn = window.grab().toImage();
    const auto surface = review_panel_surface(panel.palette()).rgb();
    EXPECT_EQ(drawn.pixel(150, 50), surface);
    EXPECT_NE(surface, panel.palette().color(QPalette::Window).rgb());
    EXPECT_EQ(drawn.pixel(0, 0), panel.palette().color(QPalette::Window).rgb())
        << "the corners are rounded off";
}

TEST(Style, WarningRedFollowsASwitchBetweenLightAndDarkThemes) {
    capabilities::testing::ensure_qt_application();
    const QPalette light = QApplication::palette();
    // The theme the other tests use comes back whatever happens here.
    const std::unique_ptr<const QPalette, void (*)(const QPalette*)> restore(
        &light, [](const QPalette* kept) { QApplication::setPalette(*kept); });
    const auto dark = capabilities::testing::dark_palette();
    ASSERT_NE(error_color(light), error_color(dark));
    CoreUpdater updater{[](const app::Event&) {}};
    struct Case {
        const char* name;
        QPalette::ColorRole role;
        // Makes the widget inside the window and gives the one whose colour is red.
        std::function<QWidget*(QWidget&)> make;
    };
    const std::vector<Case> cases{
        {"destructive command button", QPalette::ButtonText,
         [&updater](QWidget& window) {
             auto* button = new CommandButton(updater, QStringLiteral("delete"), &window);
             button->set_destructive(true);
             return button;
         }},
        {"avatar editor's remove button", QPalette::ButtonText,
         [](QWidget& window) -> QWidget* {
             auto* editor =
                 new AvatarEditorView(avatar_editor_identifiers("avatar"), false, {}, {}, &window);
             return editor->findChild<QWidget*>("avatar.remove.button");
         }},
        {"failure text", QPalette::WindowText,
         [](QWidget& window) {
             auto* text = error_text();
             text->setParent(&window);
             return text;
         }},
    };
    for (const auto& [name, role, make] : cases) {
        SCOPED_TRACE(name);
        QWidget window;
        QWidget* red = make(window);
        ASSERT_NE(red, nullptr);
        window.show();
        for (const auto& theme : {dark, light}) {
            QApplication::setPalette(theme);
            QCoreApplication::processEvents();
            EXPECT_EQ(red->palette().color(QPalette::Active, role), error_color(theme));
            EXPECT_EQ(red->palette().color(QPalette::Inactive, role), error_color(theme));
            EXPECT_EQ(red->palette().color(QPalette::Disabled, role),
                      theme.color(QPalette::Disabled, role))
                << "disabled, it keeps the theme's dimmed text";
            EXPECT_EQ(red->palette().color(QPalette::Window), theme.color(QPalette::Window))
                << "every other colour is the theme's";
        }
    }
}

}  // namespace
}  // namespace orvella::kit::style
