// The menu bar drawn from the core's menu command tree: the application menu (its items before
// Quit), the window's own View menu where it has one, then the screen, task and navigation menus
// while the core offers them (the screen menu's title stays, disabled, while an open workflow takes
// its commands away), then Help. Each item sends its command's event unchanged; the shell decides
// only placement, order, separators, key equivalents and identifiers.
#pragma once

#include <QAction>
#include <QMenuBar>

#include "app/core/view/view_model.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Menus/menu_section.hpp"

namespace orvella::kit::menus {

class MenuBarCommands {
  public:
    // `opener` defaults to the desktop's browser.
    MenuBarCommands(QMenuBar& bar, CoreUpdater& updater, UrlOpener opener = {});

    void apply(const view::ViewModel& model);
    // The window's View menu, which follows the application menu.
    void add_view_menu(QMenu& menu) { view_ = &menu; }

  private:
    QMenuBar& bar_;
    MenuSection application_;
    MenuSection screen_;
    MenuSection task_;
    MenuSection navigation_;
    MenuSection help_;
    QAction* quit_;
    QMenu* view_ = nullptr;
};

}  // namespace orvella::kit::menus
