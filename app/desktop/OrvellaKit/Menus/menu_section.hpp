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

// A submenu of one item per command, filled only when it is about to show and its commands changed
// since: a long list (one item per contact) costs a render nothing while it stays closed. Fit only
// for items without key equivalents, as an item not made yet answers no key.
struct DeferredSubmenu {
    QString key;
    QString title;
    // Shared with the submenu, which compares a list it holds by identity first.
    view::commands::SharedCommands commands;
    // The identifier of the item at a position.
    QString (*identifier)(std::size_t);
};

using MenuEntry = std::variant<CommandItem, LinkItem, Separator, Submenu, DeferredSubmenu>;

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
    // Holds the commands of a deferred submenu for its next showing; fills it at once while shown.
    void defer(const QString& title, const view::commands::SharedCommands& commands,
               QString (*identifier)(std::size_t));
    QMenu& menu() { return *menu_; }

  private:
    struct Deferred {
        view::commands::SharedCommands commands;
        QString (*identifier)(std::size_t) = nullptr;
        // The menu's items lag behind `commands`.
        bool stale = true;
        // The menu outlives the section (its parent owns it).
        QMetaObject::Connection showing;
    };

    QAction* reconcile(const MenuEntry& entry);
    MenuSection& submenu(const QString& key);
    void fill_deferred();
    QAction* held(const QString& key, QAction* (MenuSection::*create)(const QString&));
    QAction* create_command(const QString& key);
    QAction* create_link(const QString& key);
    QAction* create_separator(const QString& key);

    CoreUpdater& updater_;
    UrlOpener opener_;
    QMenu* menu_;
    std::map<QString, QAction*> actions_;
    std::map<QString, std::unique_ptr<MenuSection>> submenus_;
    std::optional<Deferred> deferred_;
    // Filled while one apply runs: the keys it kept.
    std::map<QString, QAction*> kept_;
};

}  // namespace orvella::kit::menus
