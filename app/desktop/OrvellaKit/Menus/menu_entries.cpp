/*
 * Turns the core's command view models into flat lists of MenuEntry for the application,
 * navigation, screen and help menus. The list functions keep no state: a call reads the model,
 * leaves out commands that are absent and returns entries in display order, which
 * MenuSection::apply can then match against the actions it holds. That match goes by identifier,
 * so an item's index or separator key must stay the same from one call to the next, or its action
 * is deleted and made again. Separators carry fixed keys for the same reason.
 */
#include "app/desktop/OrvellaKit/Menus/menu_entries.hpp"

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Menus/key_equivalents.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::menus {

namespace {

using view::components::command::Command;
namespace application_ids = identifiers::application;

QString navigation_menu_id(std::size_t index) {
    return qid(application_ids::navigation_menu_button(index));
}

// Its address is handed to DeferredSubmenu in navigation_entries, so the signature must stay a
// plain function from position to QString. MenuSection calls it later, when it fills the contacts
// submenu.
QString navigation_contact_menu_id(std::size_t index) {
    return qid(application_ids::navigation_contact_menu_button(index));
}

CommandItem item(std::string_view identifier, const Command& command) {
    return {qid(identifier), command, true, std::nullopt, std::nullopt};
}

// Puts the result of navigation_key_sequence in added_shortcut, which MenuSection reads ahead of
// the keys of the command's own action.
CommandItem navigation_item(QString identifier, const Command& command) {
    return {std::move(identifier), command, true, navigation_key_sequence(command), std::nullopt};
}

CommandItem indexed_screen_item(std::size_t index, const Command& command) {
    return {qid(application_ids::screen_command_menu_button(index)), command, true, std::nullopt,
            std::nullopt};
}

// The index is the position in the group, so a command that moves within the group takes over the
// action of the position it moves to.
std::vector<MenuEntry> group_entries(const view::commands::ScreenCommandGroupViewModel& group) {
    std::vector<MenuEntry> entries;
    for (std::size_t k = 0; k < group.commands.size(); ++k) {
        entries.emplace_back(indexed_screen_item(k, group.commands[k]));
    }
    return entries;
}

// Indices follow the positions in the view model: an absent command leaves its index unused.
std::vector<MenuEntry> contact_entries(const view::commands::ContactScreenCommandsViewModel& menu) {
    std::vector<MenuEntry> entries;
    // With n = 3 and m = 2, the interactions take 0 to 2, edit 3, the moves 4 and 5, the lifecycle
    // command 6 and delete 7. Without edit, index 3 goes unused and the moves still start at 4.
    const std::size_t n = menu.interaction_commands.size();
    const std::size_t m = menu.move_group_commands.size();
    for (std::size_t k = 0; k < n; ++k) {
        entries.emplace_back(indexed_screen_item(k, menu.interaction_commands[k]));
    }
    if (menu.edit) {
        entries.emplace_back(Separator{QStringLiteral("separator.edit")});
        entries.emplace_back(indexed_screen_item(n, *menu.edit));
    }
    if (m > 0) {
        entries.emplace_back(Separator{QStringLiteral("separator.move")});
        for (std::size_t j = 0; j < m; ++j) {
            entries.emplace_back(indexed_screen_item(n + 1 + j, menu.move_group_commands[j]));
        }
    }
    // One separator serves both commands, so it is added when either is present. Delete stays at n
    // + m + 2 even when there is no lifecycle command.
    if (menu.lifecycle_command || menu.delete_command) {
        entries.emplace_back(Separator{QStringLiteral("separator.lifecycle")});
        if (menu.lifecycle_command) {
            entries.emplace_back(indexed_screen_item(n + 1 + m, *menu.lifecycle_command));
        }
        if (menu.delete_command) {
            entries.emplace_back(indexed_screen_item(n + m + 2, *menu.delete_command));
        }
    }
    return entries;
}

}  // namespace

// An optional block brings its own closing separator, so a missing block leaves no stray line;
// log-out is unconditional, so something follows those separators. With just lock present the list
// is lock, separator.privacy, log-out, separator.logout. The last separator divides the group from
// what the menu bar appends after it.
std::vector<MenuEntry> application_entries(
    const view::commands::ApplicationCommandsViewModel& model) {
    std::vector<MenuEntry> entries;
    if (model.add_contact) {
        auto add_contact = item(application_ids::add_contact_menu_button, *model.add_contact);
        // The shell's symbol takes precedence over an icon the command may carry.
        add_contact.symbol = style::ShellIcon::AddPerson;
        entries.emplace_back(std::move(add_contact));
        entries.emplace_back(Separator{QStringLiteral("separator.add-contact")});
    }
    if (model.manage_account) {
        entries.emplace_back(
            item(application_ids::manage_account_menu_button, *model.manage_account));
        entries.emplace_back(Separator{QStringLiteral("separator.manage-account")});
    }
    if (model.lock || model.unlock || model.change_passphrase) {
        if (model.lock) {
            entries.emplace_back(item(application_ids::privacy_lock_menu_button, *model.lock));
        }
        if (model.unlock) {
            entries.emplace_back(item(application_ids::privacy_unlock_menu_button, *model.unlock));
        }
        if (model.change_passphrase) {
            entries.emplace_back(item(application_ids::privacy_change_passphrase_menu_button,
                                      *model.change_passphrase));
        }
        entries.emplace_back(Separator{QStringLiteral("separator.privacy")});
    }
    entries.emplace_back(item(application_ids::logout_button, model.logout));
    entries.emplace_back(Separator{QStringLiteral("separator.logout")});
    return entries;
}

// Tasks, groups and user are unconditional; contacts and back are optional and so bring their
// separator in front of them. Tasks holds index 0 and groups count from 1: three groups take 1 to
// 3 and leave 4 unused. The user's fixed 5 leaves 1 to 4 for groups.
std::vector<MenuEntry> navigation_entries(
    const view::commands::NavigationCommandsViewModel& model) {
    std::vector<MenuEntry> entries;
    entries.emplace_back(navigation_item(navigation_menu_id(0), model.tasks));
    entries.emplace_back(Separator{QStringLiteral("separator.tasks")});
    for (std::size_t k = 0; k < model.groups.size(); ++k) {
        entries.emplace_back(navigation_item(navigation_menu_id(k + 1), model.groups[k]));
    }
    entries.emplace_back(Separator{QStringLiteral("separator.groups")});
    // The user keeps index 5 whatever the number of groups.
    entries.emplace_back(navigation_item(navigation_menu_id(5), model.user));
    if (!model.contacts.empty()) {
        entries.emplace_back(Separator{QStringLiteral("separator.contacts")});
        // Passes the shared list on whole rather than building an item per contact here; the items
        // are made when the submenu is about to show.
        entries.emplace_back(DeferredSubmenu{QStringLiteral("app.navigation.contacts.menu"),
                                             QString::fromStdString(model.contacts_title),
                                             model.contacts, &navigation_contact_menu_id});
    }
    if (model.back) {
        entries.emplace_back(Separator{QStringLiteral("separator.back")});
        entries.emplace_back(item(application_ids::navigation_back_menu_button, *model.back));
    }
    return entries;
}

// Contact is taken first because its commands come in several parts with their own index scheme.
// For the others, the requires test picks at compile time: a screen with a group lists it, and one
// without a group yields an empty list.
std::vector<MenuEntry> screen_entries(const view::commands::ScreenCommandsViewModel& model) {
    using Screen = view::commands::ScreenCommandsViewModel;
    if (const auto* contact = orvella::get_if<Screen::Contact>(&model.value)) {
        return contact_entries(*contact->commands);
    }
    return orvella::visit(
        [](const auto& screen) -> std::vector<MenuEntry> {
            if constexpr (requires { screen.group; }) {
                return group_entries(screen.group);
            } else {
                return {};
            }
        },
        model.value);
}

// A screen without a group must offer commands->title, or this does not compile. The title does
// not depend on there being entries, so a screen whose entry list is empty still has one.
QString screen_title(const view::commands::ScreenCommandsViewModel& model) {
    return orvella::visit(
        [](const auto& screen) {
            if constexpr (requires { screen.group; }) {
                return QString::fromStdString(screen.group.title);
            } else {
                return QString::fromStdString(screen.commands->title);
            }
        },
        model.value);
}

// The three links and the separator are there whatever the model holds. The links share one
// converted copy of the text shown when a page cannot be opened.
std::vector<MenuEntry> help_entries(const view::commands::HelpCommandsViewModel& model) {
    const auto unopened = QString::fromStdString(model.unopened);
    return {
        LinkItem{qid(application_ids::help_menu_button("orvella")), model.documentation, unopened},
        Separator{QStringLiteral("separator.documentation")},
        LinkItem{qid(application_ids::help_menu_button("terms")), model.terms, unopened},
        LinkItem{qid(application_ids::help_menu_button("privacy")), model.privacy, unopened}};
}

}  // namespace orvella::kit::menus
