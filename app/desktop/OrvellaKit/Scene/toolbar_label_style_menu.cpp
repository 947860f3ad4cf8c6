/*
 * Builds the menu from a fixed table of three styles, each with its catalog text and object name.
 * The check marks are read from the window once, while the menu is built, so a fresh menu is
 * needed to show a style changed elsewhere.
 */
#include "app/desktop/OrvellaKit/Scene/toolbar_label_style_menu.hpp"

#include <QActionGroup>
#include <array>
#include <string_view>

#include "app/desktop/OrvellaKit/Components/interface_text.hpp"

namespace orvella::kit {
namespace {

struct LabelStyleChoice {
    Qt::ToolButtonStyle style;
    std::string_view text;
    const char* identifier;
};

constexpr std::array<LabelStyleChoice, 3> choices{{
    {Qt::ToolButtonTextBesideIcon, "commands.toolbar.icon_and_text",
     "app.toolbar.label-style.icon-and-text.menu.button"},
    {Qt::ToolButtonIconOnly, "commands.toolbar.icon_only",
     "app.toolbar.label-style.icon-only.menu.button"},
    {Qt::ToolButtonTextOnly, "commands.toolbar.text_only",
     "app.toolbar.label-style.text-only.menu.button"},
}};

}  // namespace

std::unique_ptr<QMenu> toolbar_label_style_menu(QMainWindow& window) {
    // The window is the menu's parent and would delete it too, so the returned pointer must be
    // released before the window goes.
    auto menu = std::make_unique<QMenu>(&window);
    menu->setObjectName(QStringLiteral("app.toolbar.menu"));
    auto* group = new QActionGroup(menu.get());
    for (const auto& choice : choices) {
        auto* action = menu->addAction(interface_text(choice.text));
        action->setObjectName(QString::fromLatin1(choice.identifier));
        action->setCheckable(true);
        // The desktop's own style, when that is the window's, checks none.
        action->setChecked(window.toolButtonStyle() == choice.style);
        // The group is exclusive, so checking one style unchecks the others.
        group->addAction(action);
        // Only the user's choice emits triggered; the setChecked above does not, so building the
        // menu never restyles the window.
        QObject::connect(action, &QAction::triggered, &window,
                         [&window, style = choice.style] { window.setToolButtonStyle(style); });
    }
    return menu;
}

}  // namespace orvella::kit
