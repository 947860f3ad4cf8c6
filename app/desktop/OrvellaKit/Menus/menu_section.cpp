/*
 * Keeps a QMenu in step with a list of entries while reusing the actions it already has.
 * MenuSection::apply passes the entries one by one to reconcile, which finds or creates the action
 * for the entry's key and updates it; reorder then places the actions, and those left over are
 * deleted. During that pass actions move from actions_ to kept_ and back, so what remains in
 * actions_ is what the new list dropped. Submenus are nested sections with their own maps, and a
 * deferred one stores its commands until its menu is about to show. Chosen items send their
 * command through a CommandSlot or open their link through the UrlOpener.
 */
#include "app/desktop/OrvellaKit/Menus/menu_section.hpp"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <utility>
#include <variant>

#include "app/desktop/OrvellaKit/Components/command_button.hpp"
#include "app/desktop/OrvellaKit/Components/eliding_menu.hpp"
#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Menus/key_equivalents.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::menus {

namespace {

// A menu item holding the core's command; chosen, it sends the command's event when enabled.
class MenuItemAction final : public QAction {
  public:
    MenuItemAction(CoreUpdater& updater, QObject* parent) : QAction(parent), slot_(updater) {
        connect(this, &QAction::triggered, this, [this] { slot_.send(); });
    }

    void apply(const CommandItem& item) {
        // The call to hold comes first so that it runs on every apply; the shortcut is compared
        // only when hold returns false. The second test is needed because added_shortcut and
        // includes_shortcut belong to the item, not the command, and can differ while the command
        // stays the same.
        if (!slot_.hold(item.command) && shortcut_of(item) == shortcut()) {
            return;
        }
        const auto& command = item.command;
        set_entry_text(*this, QString::fromStdString(command.label));
        if (item.symbol) {
            setIcon(style::icon(*item.symbol));
        } else {
            // A reused action may still show an earlier icon, so a command without one sets an
            // empty QIcon to clear it.
            setIcon(command.icon ? style::icon(*command.icon) : QIcon());
        }
        if (isEnabled() != command.enabled) {
            setEnabled(command.enabled);
        }
        if (const auto keys = shortcut_of(item); keys != shortcut()) {
            setShortcut(keys);
        }
    }

  private:
    // An added shortcut wins even where includes_shortcut is false. Next, an item that excludes
    // shortcuts gets an empty sequence, and last comes the action's own, empty if it has none. An
    // empty result also clears keys that a reused action had before.
    static QKeySequence shortcut_of(const CommandItem& item) {
        if (item.added_shortcut) {
            return *item.added_shortcut;
        }
        if (!item.includes_shortcut) {
            return {};
        }
        return menu_key_sequence(item.command.action).value_or(QKeySequence());
    }

    CommandSlot slot_;
};

// The desktop could not open a page (no browser set): a warning in the window, under the page's
// name, says so and shows the address to copy, so that the command is never silent.
void show_unopened(const QString& page, const QString& said, const QString& address) {
    auto* notice = new QMessageBox(QMessageBox::Warning, page, said, QMessageBox::Ok,
                                   QApplication::activeWindow());
    notice->setInformativeText(address);
    notice->setObjectName(qid(identifiers::application::unopened_link_notice));
    notice->setAccessibleName(page);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // open() returns at once and leaves the notice on screen, so no caller is there to delete it;
    // this attribute frees it on closing.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

// A help link: always enabled; an address that does not parse opens nothing.
class HelpLinkAction final : public QAction {
  public:
    HelpLinkAction(UrlOpener opener, QObject* parent)
        : QAction(parent), opener_(std::move(opener)) {
        setIcon(style::icon(style::ShellIcon::ExternalLink));
        // Reads address_ and unopened_ when triggered, so apply can change them without connecting
        // again. The opener is called just for a valid address with a scheme: a relative one such
        // as help/terms parses but has none, and is not passed on. The notice appears when the
        // opener returns false.
        connect(this, &QAction::triggered, this, [this] {
            const QUrl url(address_, QUrl::StrictMode);
            if (url.isValid() && !url.scheme().isEmpty() && !opener_(url)) {
                show_unopened(text(), unopened_, address_);
            }
        });
    }

    void apply(const LinkItem& item) {
        const auto label = QString::fromStdString(item.link.label);
        if (text() != label) {
            setText(label);
        }
        address_ = QString::fromStdString(item.link.url);
        unopened_ = item.unopened;
    }

  private:
    UrlOpener opener_;
    QString address_;
    QString unopened_;
};

// Returns a reference into the entry, so the key must not be used after the entry is gone. The
// lambda's explicit return type is needed, as a deduced one would return a copy.
const QString& key_of(const MenuEntry& entry) {
    return std::visit(
        [](const auto& item) -> const QString& {
            using Item = std::remove_cvref_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, CommandItem> || std::is_same_v<Item, LinkItem>) {
                return item.identifier;
            } else {
                return item.key;
            }
        },
        entry);
}

// Moves only the items out of place: an open menu lays itself out again on every added or removed
// item, so a list that grew or shrank at its end must touch only its end.
void reorder(QMenu& menu, const QList<QAction*>& ordered) {
    QList<QAction*> now = menu.actions();
    for (qsizetype k = 0; k < ordered.size(); ++k) {
        if (k < now.size() && now[k] == ordered[k]) {
            continue;
        }
        menu.insertAction(k < now.size() ? now[k] : nullptr, ordered[k]);
        now.removeOne(ordered[k]);
        now.insert(k, ordered[k]);
    }
    for (qsizetype k = now.size() - 1; k >= ordered.size(); --k) {
        menu.removeAction(now[k]);
    }
}

}  // namespace

MenuSection::MenuSection(CoreUpdater& updater, UrlOpener opener, QWidget* parent)
    : updater_(updater), opener_(std::move(opener)), menu_(new QMenu(parent)) {
    // An entry may name a person ("Navigate to …"), however long the name.
    elide_long_entries(*menu_);
}

MenuSection::~MenuSection() {
    // The connection's lambda captures this section, but its context is the menu, which lives
    // longer. Left connected, the next showing would call fill_deferred on a destroyed section.
    if (deferred_) {
        QObject::disconnect(deferred_->showing);
    }
}

// As in the two methods below, the action is a child of the menu and takes the entry's key as its
// object name.
QAction* MenuSection::create_command(const QString& key) {
    auto* action = new MenuItemAction(updater_, menu_);
    action->setObjectName(key);
    return action;
}

QAction* MenuSection::create_link(const QString& key) {
    auto* action = new HelpLinkAction(opener_, menu_);
    action->setObjectName(key);
    return action;
}

QAction* MenuSection::create_separator(const QString& key) {
    auto* action = new QAction(menu_);
    action->setObjectName(key);
    action->setSeparator(true);
    return action;
}

// Takes the action out of actions_, which saves it from the deletion at the end of apply; the
// caller must see that it reaches kept_. Keys must be unique within a list, since a second use of
// one finds nothing to take and creates another action.
QAction* MenuSection::held(const QString& key, QAction* (MenuSection::*create)(const QString&)) {
    if (const auto found = actions_.find(key); found != actions_.end()) {
        QAction* action = found->second;
        actions_.erase(found);
        return action;
    }
    return (this->*create)(key);
}

MenuSection& MenuSection::submenu(const QString& key) {
    auto& section = submenus_[key];
    if (!section) {
        section = std::make_unique<MenuSection>(updater_, opener_, menu_);
        section->menu().setObjectName(key);
        section->menu().menuAction()->setObjectName(key);
    }
    // The null marks the submenu as kept without giving its action to actions_: that action
    // belongs to the nested QMenu and must not be deleted by apply.
    kept_.emplace(key, nullptr);
    return *section;
}

void MenuSection::defer(const QString& title, const view::commands::SharedCommands& commands,
                        QString (*identifier)(std::size_t)) {
    if (menu_->title() != title) {
        menu_->setTitle(title);
    }
    if (!deferred_) {
        deferred_.emplace();
        deferred_->showing =
            QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] { fill_deferred(); });
    }
    // Marks the items as outdated without building them. Several changes while the menu is closed
    // thus cost one fill, at the next showing.
    if (deferred_->identifier != identifier || !(deferred_->commands == commands)) {
        deferred_->commands = commands;
        deferred_->identifier = identifier;
        deferred_->stale = true;
    }
    // A menu already on screen has had its aboutToShow, so waiting for the signal would leave the
    // old items in view.
    if (menu_->isVisible()) {
        fill_deferred();
    }
}

void MenuSection::fill_deferred() {
    if (!deferred_->stale) {
        return;
    }
    deferred_->stale = false;
    std::vector<MenuEntry> items;
    const auto& commands = deferred_->commands;
    items.reserve(commands.size());
    for (std::size_t k = 0; k < commands.size(); ++k) {
        items.emplace_back(
            CommandItem{deferred_->identifier(k), *commands[k], true, std::nullopt, std::nullopt});
    }
    // Passes the menu's own title back so that it stays as defer set it. Items are keyed by
    // position: when a list shrinks from five to three, the first three actions take the new
    // commands and the last two are deleted.
    apply(menu_->title(), items);
}

QAction* MenuSection::reconcile(const MenuEntry& entry) {
    const QString& key = key_of(entry);
    return std::visit(
        orvella::Overloaded{
            [&](const CommandItem& item) -> QAction* {
                // The cast is unchecked: a key must stand for the same kind of entry from one
                // apply to the next, as held returns whatever action was stored under it.
                auto* action =
                    static_cast<MenuItemAction*>(held(key, &MenuSection::create_command));
                action->apply(item);
                return action;
            },
            [&](const LinkItem& link) -> QAction* {
                auto* action = static_cast<HelpLinkAction*>(held(key, &MenuSection::create_link));
                action->apply(link);
                return action;
            },
            [&](const Separator&) -> QAction* { return held(key, &MenuSection::create_separator); },
            [&](const Submenu& entries) -> QAction* {
                auto& section = submenu(key);
                std::vector<MenuEntry> items(entries.items.begin(), entries.items.end());
                section.apply(entries.title, items);
                return section.menu().menuAction();
            },
            [&](const DeferredSubmenu& entries) -> QAction* {
                auto& section = submenu(key);
                section.defer(entries.title, entries.commands, entries.identifier);
                return section.menu().menuAction();
            },
        },
        entry);
}

// Trailing actions are placed in the menu but not entered in kept_, so they remain the caller's
// and are not deleted here.
void MenuSection::apply(const QString& title, const std::vector<MenuEntry>& entries,
                        const QList<QAction*>& trailing) {
    if (menu_->title() != title) {
        menu_->setTitle(title);
    }
    kept_.clear();
    QList<QAction*> ordered;
    for (const auto& entry : entries) {
        QAction* action = reconcile(entry);
        if (!std::holds_alternative<Submenu>(entry) &&
            !std::holds_alternative<DeferredSubmenu>(entry)) {
            kept_.emplace(key_of(entry), action);
        }
        ordered.append(action);
    }
    ordered.append(trailing);
    // Must come after all entries are reconciled and before the deletion below, so that dropped
    // actions have already left the menu when they are destroyed.
    reorder(*menu_, ordered);
    // What is left was not asked for this time.
    for (auto& [key, action] : actions_) {
        delete action;
    }
    actions_.clear();
    // Relies on the null entries that submenu() left in kept_, so it has to run before kept_ is
    // cleared.
    std::erase_if(submenus_, [this](const auto& pair) { return !kept_.contains(pair.first); });
    for (auto& [key, action] : kept_) {
        if (action != nullptr) {
            actions_.emplace(key, action);
        }
    }
    kept_.clear();
}

}  // namespace orvella::kit::menus
