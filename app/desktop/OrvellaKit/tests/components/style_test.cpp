// The semantic colours read on both a light and a dark window, and every icon role and shell mark
// has a picture even where the desktop's icon theme has none. Warning-red texts, buttons and marks
// take the new theme's red when the desktop switches between light and dark, and a toolbar button
// that was red takes the new theme's text again. A bundled icon draws in the theme's text colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_editor_view.hpp"
#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/prose_text.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/review_panel.hpp"
#include "app/desktop/OrvellaKit/Views/Tasks/action_details_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/workflow_form_frame.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/screen_toolbar.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::kit::style {
namespace {

// Sets just the two roles that tell a light window from a dark one; the others come from the
// default palette.
QPalette window_palette(QColor window, QColor text) {
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

TEST(Style, EveryColourRoleStandsOutFromALightAndADarkWindow) {
    capabilities::testing::ensure_qt_application();
    // The count comes from the enum's described names, so a new role is tested without a change
    // here. The cast below relies on the values running from zero without gaps.
    const auto count = wire::UnitEnum<view::color::AppColor>::case_names.size();
    for (const auto& palette : {window_palette(QColor(246, 246, 246), Qt::black),
                                window_palette(QColor(30, 30, 30), Qt::white)}) {
        // Lightness runs from 0 for black to 1 for white. The light window is 246 / 255, about
        // 0.96, so a colour must lie below 0.76; the dark one is 30 / 255, about 0.12, so it must
        // lie above 0.32. A colour in between can pass on both.
        const double window = palette.color(QPalette::Window).lightnessF();
        for (std::size_t index = 0; index < count; ++index) {
            const auto role = static_cast<view::color::AppColor>(index);
            EXPECT_GT(std::abs(color(role, palette).lightnessF() - window), 0.2)
                << "role " << index << " on " << (is_dark(palette) ? "dark" : "light");
        }
        EXPECT_GT(std::abs(error_color(palette).lightnessF() - window), 0.2);
        // A tile in the window's own colour could not be seen.
        EXPECT_NE(sidebar_tile_surface(palette), palette.color(QPalette::Window));
    }
}

TEST(Style, EveryIconHasABundledFallback) {
    capabilities::testing::ensure_qt_application();
    const auto count = wire::UnitEnum<view::icon::AppIcon>::case_names.size();
    // An insert into the set reports false for a name already there, which is how a second role
    // with the same picture name is caught.
    std::set<std::string_view> names;
    for (std::size_t index = 0; index < count; ++index) {
        const auto role = static_cast<view::icon::AppIcon>(index);
        EXPECT_TRUE(names.insert(icon_theme_name(role)).second)
            << index << ": every role has a picture of its own in the theme";
        // Checked apart from the icon itself, because a desktop theme that has the picture would
        // hide a missing bundled file.
        EXPECT_TRUE(QFile::exists(icon_fallback_path(role))) << index;
        EXPECT_FALSE(icon_theme_name(role).empty()) << index;
        EXPECT_FALSE(icon(role).isNull()) << index;
    }
    EXPECT_FALSE(icon(ShellIcon::Warning).isNull());
}

TEST(Style, NoTwoIconRolesOrShellMarksShareAThemeName) {
    // A theme draws one picture per name: a shared name would show syncing as repeating and a
    // choice's mark as a completed task. The add-person mark is the add-contact role itself.
    std::map<std::string_view, std::string> owners;
    // The keys are views of the names and do not own them, so the names must outlive the map. The
    // values say who took a name first, for the failure message.
    const auto count = wire::UnitEnum<view::icon::AppIcon>::case_names.size();
    for (std::size_t index = 0; index < count; ++index) {
        const auto name = icon_theme_name(static_cast<view::icon::AppIcon>(index));
        // A failed emplace leaves the first owner in place, so the message can name both sides of
        // the clash.
        EXPECT_TRUE(owners.emplace(name, "role " + std::to_string(index)).second)
            << name << " is also " << owners[name];
    }
    const struct {
        ShellIcon mark;
        const char* name;
    } marks[] = {{ShellIcon::Warning, "warning"},        {ShellIcon::Filter, "filter"},
                 {ShellIcon::Offline, "offline"},        {ShellIcon::ExternalLink, "external link"},
                 {ShellIcon::Checkmark, "checkmark"},    {ShellIcon::Syncing, "syncing"},
                 {ShellIcon::Information, "information"}};
    for (const auto& [mark, name] : marks) {
        // The marks go into the same map as the roles, so a mark is compared with the roles as
        // well as with the other marks.
        const auto theme = icon_theme_name(mark);
        EXPECT_TRUE(owners.emplace(theme, name).second) << theme << " is also " << owners[theme];
    }
    // This pair shares its name on purpose, so AddPerson is left out of the list above, where it
    // would count as a clash.
    EXPECT_EQ(icon_theme_name(ShellIcon::AddPerson),
              icon_theme_name(view::icon::AppIcon::AddContact));
}

TEST(Style, SidebarTilesAreADarkGreyOnADarkWindowAndALightGreyOnAnyOther) {
    const struct {
        const char* name;
        QColor window;
        QColor surface;
    } cases[] = {
        {"dark", QColor(30, 30, 30), QColor(48, 48, 48)},
        {"light", QColor(246, 246, 246), QColor(240, 240, 240)},
        {"white", Qt::white, QColor(240, 240, 240)},
    };
    // The text is black in each case, even on the dark window, so the choice must follow the
    // window's colour and not the text's. The dark window's 30 gives the lighter 48, while 246 and
    // 255 both give 240.
    for (const auto& [name, window, surface] : cases) {
        EXPECT_EQ(sidebar_tile_surface(window_palette(window, Qt::black)), surface) << name;
    }
}

TEST(Style, EveryIconRoleHasABundledPictureOfItsOwnThatDraws) {
    capabilities::testing::ensure_qt_application();
    // True as soon as one pixel is not fully transparent. A picture that cannot be loaded gives an
    // image without rows, so the loops are skipped and the answer is false, as for a blank one.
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
        // Compares file paths, so two roles pointing at one file are caught even if their theme
        // names differ.
        EXPECT_TRUE(pictures.insert(path).second) << index << " shares " << path.toStdString();
        EXPECT_TRUE(draws(path)) << path.toStdString();
    }
    // The marks are checked for drawing but not added to the set, since a mark may stand for the
    // same thing as a role, as AddPerson does.
    for (const auto shell : {ShellIcon::AddPerson, ShellIcon::Warning, ShellIcon::Filter,
                             ShellIcon::Offline, ShellIcon::ExternalLink, ShellIcon::Checkmark,
                             ShellIcon::Syncing, ShellIcon::Information}) {
        EXPECT_TRUE(draws(icon_fallback_path(shell))) << icon_theme_name(shell);
    }
}

TEST(Style, AReviewPanelInsetsItsContentOnItsOwnSurface) {
    capabilities::testing::ensure_qt_application();
    QWidget window;
    // The window is the panel's parent and deletes it, so the reference needs no clean-up.
    auto& panel = *new ReviewPanel(&window);
    auto* layout = new QVBoxLayout(&panel);
    // With the layout's own margins at zero, the inset measured below must come from the panel.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new QLabel(QStringLiteral("Reviewed"));
    layout->addWidget(content);
    panel.resize(300, 100);
    window.resize(300, 100);
    window.show();
    // Delivers the waiting layout requests at once, so the geometry is final without running the
    // whole event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // An inset of 16 on each side: 300 - 2 * 16 = 268 wide and 100 - 2 * 16 = 68 high.
    EXPECT_EQ(content->geometry(), QRect(16, 16, 268, 68));
    const QImage drawn = window.grab().toImage();
    const auto surface = review_panel_surface(panel.palette()).rgb();
    // The middle of the panel lies inside the label but to the right of its short text, so the
    // panel's own surface shows there.
    EXPECT_EQ(drawn.pixel(150, 50), surface);
    EXPECT_NE(surface, panel.palette().color(QPalette::Window).rgb());
    // The panel fills the window, so the window's colour at the very corner means the panel did
    // not paint that pixel.
    EXPECT_EQ(drawn.pixel(0, 0), panel.palette().color(QPalette::Window).rgb())
        << "the corners are rounded off";
}

// Switches the whole application to a dark theme for a test, and back to the light one after.
class ThemeSwitch : public ::testing::Test {
  protected:
    // Runs even when a failed assertion ends the test early, so the dark palette cannot leak into
    // later tests.
    ~ThemeSwitch() override { QApplication::setPalette(light); }

    // Declared first because the palettes below are read as the members are built, and the
    // application's palette needs the application.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    // Taken before a test changes the theme; the destructor puts this one back.
    const QPalette light = QApplication::palette();
    const QPalette dark = capabilities::testing::dark_palette();
    CoreUpdater updater{[](const app::Event&) {}};
};

// A command with a label and, where it matters, an action; the other fields keep their defaults.
view::components::command::Command command(const char* label,
                                           view::components::command::CommandAction action = {}) {
    view::components::command::Command made;
    made.label = label;
    made.action = action;
    return made;
}

TEST_F(ThemeSwitch, WarningRedFollowsASwitchBetweenLightAndDarkThemes) {
    using view::components::command::CommandAction;
    // If both themes had the same red, a widget that ignored the switch would pass unnoticed.
    ASSERT_NE(error_color(light), error_color(dark));
    struct Case {
        const char* name;
        QPalette::ColorRole role;
        // Red in the warning colour, else in the theme's own.
        bool warning;
        // Makes the widget inside the window and gives the one whose colour is checked.
        std::function<QWidget*(QWidget&)> make;
    };
    // Applies the actions one after another to the same toolbar and gives the button of the last
    // one. With two actions this shows whether the later command sheds the red of the earlier one.
    // The list must not be empty, since its last entry is read.
    const auto toolbar_button = [this](QWidget& window, std::vector<CommandAction> shown) {
        auto* toolbar = new workspace::ScreenToolbar(updater, &window);
        for (const auto action : shown) {
            toolbar->apply({{{0, command("Contact", action), {}}}, std::nullopt});
        }
        return toolbar->findChild<QWidget*>(
            workspace::screen_command_identifier(command("Contact", shown.back()), 0));
    };
    const std::vector<Case> cases{
        {"destructive command button", QPalette::ButtonText, true,
         [this](QWidget& window) {
             auto* button = new CommandButton(updater, QStringLiteral("delete"), &window);
             button->set_destructive(true);
             return button;
         }},
        {"avatar editor's remove button", QPalette::ButtonText, true,
         [](QWidget& window) -> QWidget* {
             auto* editor =
                 new AvatarEditorView(avatar_editor_identifiers("avatar"), false, {}, {}, &window);
             return editor->findChild<QWidget*>("avatar.remove.button");
         }},
        {"failure text", QPalette::WindowText, true,
         [](QWidget& window) {
             auto* text = error_text();
             text->setParent(&window);
             return text;
         }},
        {"workflow sheet's refusal", QPalette::WindowText, true,
         [this](QWidget& window) {
             auto* frame = new workflows::WorkflowFormFrame(
                 updater, {"sheet.failure", "sheet.cancel", "sheet.save"}, new QWidget, nullptr,
                 &window);
             frame->apply("Refused", command("Cancel"), command("Save"), {});
             return frame->findChild<QWidget*>("sheet.failure");
         }},
        {"occurrence details' refusal", QPalette::WindowText, true,
         [this](QWidget& window) {
             auto* details = new tasks::ActionDetailsView(updater, &window);
             tasks::ActionDetailsModel model;
             model.edit_failure.emplace().message = "Refused";
             details->apply(model);
             return details->findChild<QWidget*>("tasks.action.failure");
         }},
        {"screen toolbar's deletion", QPalette::ButtonText, true,
         [toolbar_button](QWidget& window) {
             return toolbar_button(window, {CommandAction::DeleteContact});
         }},
        {"screen toolbar's activation after a deactivation", QPalette::ButtonText, false,
         [toolbar_button](QWidget& window) {
             return toolbar_button(
                 window, {CommandAction::DeactivateContact, CommandAction::ActivateContact});
         }},
    };
    // Each case gets its own window, which owns the widget made in it and deletes it at the end of
    // the round.
    for (const auto& [name, role, warning, make] : cases) {
        SCOPED_TRACE(name);
        QWidget window;
        QWidget* shown = make(window);
        ASSERT_NE(shown, nullptr);
        window.show();
        // The widgets are made under the light theme, so dark and then light covers a switch in
        // both directions.
        for (const auto& theme : {dark, light}) {
            QApplication::setPalette(theme);
            // Lets the palette change reach the widgets, which may set their colours again in
            // answer to it.
            QCoreApplication::processEvents();
            // An ordinary button is held to the theme's active text colour, so a red left behind
            // fails as surely as a missing one.
            const auto text = warning ? error_color(theme) : theme.color(QPalette::Active, role);
            // Active and inactive must agree, or the red would change when the window loses the
            // focus. The disabled colour stays the theme's, so a command that cannot run does not
            // look like a live warning.
            EXPECT_EQ(shown->palette().color(QPalette::Active, role), text);
            EXPECT_EQ(shown->palette().color(QPalette::Inactive, role), text);
            EXPECT_EQ(shown->palette().color(QPalette::Disabled, role),
                      theme.color(QPalette::Disabled, role))
                << "disabled, it keeps the theme's dimmed text";
            // Catches a widget that keeps a full copy of the old palette: its text could be right
            // while its background stayed in the previous theme.
            EXPECT_EQ(shown->palette().color(QPalette::Window), theme.color(QPalette::Window))
                << "every other colour is the theme's";
        }
    }
}

TEST_F(ThemeSwitch, AWorkflowSheetsWarningMarkFollowsASwitchBetweenLightAndDarkThemes) {
    QWidget window;
    auto* frame = new workflows::WorkflowFormFrame(
        updater, {"sheet.failure", "sheet.cancel", "sheet.save"}, new QWidget, nullptr, &window);
    frame->apply("Refused", command("Cancel"), command("Save"), {});
    window.show();
    // The mark has no name to find it by, so it is the label with a picture among those under the
    // refusal text's parent.
    const QLabel* mark = nullptr;
    for (const auto* label :
         frame->findChild<QWidget*>("sheet.failure")->parentWidget()->findChildren<QLabel*>()) {
        mark = label->pixmap().isNull() ? mark : label;
    }
    ASSERT_NE(mark, nullptr) << "the mark beside the refusal";
    for (const auto& theme : {dark, light}) {
        QApplication::setPalette(theme);
        // The picture is fetched again for each theme; a copy kept from before the switch would
        // still hold the old red.
        QCoreApplication::processEvents();
        // The red of the mark's most opaque pixel.
        const auto image = mark->pixmap().toImage();
        // Starts with alpha 0, so the first pixel with any opacity replaces it. Edge pixels are
        // partly transparent and their colour is less exact, which is why the most opaque one is
        // used.
        QColor strongest(Qt::transparent);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const auto pixel = image.pixelColor(x, y);
                strongest = pixel.alpha() > strongest.alpha() ? pixel : strongest;
            }
        }
        // rgb() sets the alpha to 255 on both sides, so just the colours are compared.
        EXPECT_EQ(strongest.rgb(), error_color(theme).rgb()) << (is_dark(theme) ? "dark" : "light");
    }
}

// How many of a picture's fully opaque pixels have each colour, and the commonest of them.
struct Drawn {
    // Zero is fully transparent black, which can never be one of the opaque pixels counted. It
    // remains the answer for a picture with no opaque pixel.
    QRgb dominant = 0;
    std::map<QRgb, int> counts;
};

// Partly transparent pixels are left out, since smoothed edges would add many blended shades. Five
// opaque black pixels and three white ones give black as the dominant colour, with both counts
// kept.
Drawn drawn(const QImage& image) {
    Drawn result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && ++result.counts[pixel] > result.counts[result.dominant]) {
                result.dominant = pixel;
            }
        }
    }
    return result;
}

TEST_F(ThemeSwitch, ABundledIconDrawsInTheTextColoursOfTheThemeInForce) {
    struct Case {
        const char* name;
        QIcon icon;
        // A mark inside a filled shape: white on a dark shape, else the surface behind the icon.
        bool inner_mark;
    };
    // Made once, so a switch of theme while they are shown redraws them in the new colours.
    const std::vector<Case> cases{{"lock", icon(view::icon::AppIcon::Lock), false},
                                  {"delete", icon(view::icon::AppIcon::Delete), false},
                                  {"warning", icon(ShellIcon::Warning), false},
                                  {"complete", icon(view::icon::AppIcon::Complete), true}};
    struct Mode {
        // Ties an icon mode to the palette entries it must draw with: the group, the role of the
        // mark, and the role of the surface behind it.
        QIcon::Mode mode;
        QPalette::ColorGroup group;
        QPalette::ColorRole mark;
        QPalette::ColorRole surface;
    };
    // A selected icon lies on the highlight and so takes the highlighted text's colour. A disabled
    // one uses the same roles as a normal one, but from the disabled group.
    const std::vector<Mode> modes{
        {QIcon::Normal, QPalette::Active, QPalette::ButtonText, QPalette::Button},
        {QIcon::Disabled, QPalette::Disabled, QPalette::ButtonText, QPalette::Button},
        {QIcon::Selected, QPalette::Active, QPalette::HighlightedText, QPalette::Highlight}};
    // These two checks make sure that the colours really differ between themes and between modes;
    // otherwise an icon that ignored either would still pass.
    ASSERT_NE(light.color(QPalette::ButtonText), dark.color(QPalette::ButtonText));
    for (const auto& theme : {dark, light}) {
        ASSERT_NE(theme.color(QPalette::Disabled, QPalette::ButtonText),
                  theme.color(QPalette::Active, QPalette::ButtonText));
    }
    // Going back to dark shows that a picture kept from an earlier theme is not handed out under a
    // later one.
    for (const auto& theme : {dark, light, dark}) {
        QApplication::setPalette(theme);
        for (const auto& [name, icon, inner_mark] : cases) {
            for (const auto& [mode, group, mark, surface] : modes) {
                SCOPED_TRACE(::testing::Message() << name << " in mode " << mode << " on "
                                                  << (is_dark(theme) ? "dark" : "light"));
                // The pixmap is asked for directly, so no event needs to be processed after the
                // switch. The result is not const because looking up a colour in its counts may
                // add an entry.
                Drawn picture = drawn(icon.pixmap(48, mode).toImage());
                const QColor text = theme.color(group, mark);
                // Comparing names prints the colours in a readable form when they differ.
                EXPECT_EQ(QColor(picture.dominant).name().toStdString(), text.name().toStdString());
                if (inner_mark) {
                    // On a shape in white text colour, lightness 1.0, a white mark would vanish,
                    // so the surface colour is expected. On a black shape, lightness 0.0, the mark
                    // is white.
                    const QColor inner =
                        text.lightnessF() > 0.6 ? theme.color(group, surface) : QColor(Qt::white);
                    // A colour that does not occur counts as 0. Asking for more than 40 of the 48
                    // * 48 = 2304 pixels means a few stray ones cannot pass for a mark.
                    EXPECT_GT(picture.counts[inner.rgb()], 40)
                        << "the inner mark in " << inner.name().toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvella::kit::style
