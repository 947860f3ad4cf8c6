// One menu of the menu bar reconciled in place: each item keeps its action while its identifier
// stays, is touched only where it differs, and the menu is reordered only when the order changed.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "app/core/view/commands/menus.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"

namespace orvella::kit::menus {

// A core command: its label, icon, enabled state and the key equivalent of its action.
struct CommandItem {
    QString identifier;
    view::components::command::Command command;
    bool includes_shortcut = true;
    // Added by the menu that lists it; it replaces the action's own.
    std::optional<QKeySequence> added_shortcut;
    // A mark of the shell's that replaces the command's icon.
    std::optional<style::ShellIcon> symbol;
};

// Opens an address of the core's in the user's browser.
struct LinkItem {
    QString identifier;
    view::commands::HelpLinkViewModel link;
    // Said above the address where the desktop cannot open it.
    QString unopened;
};

struct Separator {
    // Unique within its menu.
    QString key;
};

struct Submenu {
    QString key;
    QString title;
    std::vector<CommandItem> items;
};

using MenuEntry = std::variant<CommandItem, LinkItem, Separator, Submenu>;

// Opens the address outside the application; false when the desktop could not (no browser set).
using UrlOpener = std::function<bool(const QUrl&)>;

class MenuSection {
  public:
    MenuSection(CoreUpdater& updater, UrlOpener opener, QWidget* parent);
    ~MenuSection();
    MenuSection(const MenuSection&) = delete;
    MenuSection& operator=(const MenuSection&) = delete;

    // `trailing` are the shell's own items, kept after the entries.
    void apply(const QString& title, const std::vector<MenuEntry>& entries,
               const QList<QAction*>& trailing = {});
    QMenu& menu() { return *menu_; }

  private:
    QAction* reconcile(const MenuEntry& entry);
    QAction* held(const QString& key, QAction* (MenuSection::*create)(const QString&));
    QAction* create_command(const QString& key);
    QAction* create_link(const QString& key);
    QAction* create_separator(const QString& key);

    CoreUpdater& updater_;
    UrlOpener opener_;
    QMenu* menu_;
    std::map<QString, QAction*> actions_;
    std::map<QString, std::unique_ptr<MenuSection>> submenus_;
    // Filled while one apply runs: the keys it kept.
    std::map<QString, QAction*> kept_;
};

}  // namespace orvella::kit::menus
