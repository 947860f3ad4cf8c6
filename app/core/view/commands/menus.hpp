// The menus of the menu bar, each item a command the shell sends back unchanged: the application
// items, the navigation menu, the current screen's menu and the help links. The root tree that
// holds them, with the task menu of the tasks screen, is commands.hpp's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::commands {

using components::command::Command;
// A long list whose items are kept between renders while what each shows is unchanged, so that an
// item's bytes are encoded and read once and the lists listing it share it.
using SharedCommands = std::vector<wire::Shared<Command>>;

struct ApplicationCommandsViewModel {
    std::optional<Command> add_contact;
    std::optional<Command> manage_account;
    std::string settings_label;
    std::optional<Command> lock;
    std::optional<Command> unlock;
    std::optional<Command> change_passphrase;
    // Always offered.
    Command logout;
    friend bool operator==(const ApplicationCommandsViewModel&,
                           const ApplicationCommandsViewModel&) = default;
};

struct NavigationCommandsViewModel {
    std::string title;
    std::optional<Command> back;
    Command tasks;
    // One per contact group, in the sidebar's order.
    std::vector<Command> groups;
    Command user;
    std::string contacts_title;
    // Every contact, each the same item while its contact's name and the items' state stay.
    SharedCommands contacts;
    friend bool operator==(const NavigationCommandsViewModel&,
                           const NavigationCommandsViewModel&) = default;
};

struct ScreenCommandGroupViewModel {
    std::string title;
    std::vector<Command> commands;
    friend bool operator==(const ScreenCommandGroupViewModel&,
                           const ScreenCommandGroupViewModel&) = default;
};

struct ContactScreenCommandsViewModel {
    std::string title;
    std::vector<Command> interaction_commands;
    std::optional<Command> edit;
    // One per group the contact can move to.
    std::vector<Command> move_group_commands;
    std::optional<Command> lifecycle_command;
    std::optional<Command> delete_command;
    friend bool operator==(const ContactScreenCommandsViewModel&,
                           const ContactScreenCommandsViewModel&) = default;
};

// The menu of the screen shown, by its kind; the contact's, the largest, is boxed.
struct ScreenCommandsViewModel {
    struct Tasks {
        ScreenCommandGroupViewModel group;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct User {
        ScreenCommandGroupViewModel group;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        wire::Boxed<ContactScreenCommandsViewModel> commands;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Group {
        ScreenCommandGroupViewModel group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    Variant<Tasks, User, Contact, Group> value;
    friend bool operator==(const ScreenCommandsViewModel&,
                           const ScreenCommandsViewModel&) = default;
};

struct HelpLinkViewModel {
    std::string label;
    // An absolute web address the shell opens.
    std::string url;
    friend bool operator==(const HelpLinkViewModel&, const HelpLinkViewModel&) = default;
};

struct HelpCommandsViewModel {
    std::string title;
    HelpLinkViewModel documentation;
    HelpLinkViewModel terms;
    HelpLinkViewModel privacy;
    // Said, above the page's address, where the desktop cannot open a link (no browser is set).
    std::string unopened;
    friend bool operator==(const HelpCommandsViewModel&, const HelpCommandsViewModel&) = default;
};

}  // namespace orvella::view::commands

ORVELLA_WIRE_VARIANT(orvella::view::commands::ScreenCommandsViewModel, "ScreenCommandsViewModel", 4,
                     tasks, user, contact, group);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::commands::ContactScreenCommandsViewModel);
ORVELLA_WIRE_SHARED_DECLARE(orvella::view::components::command::Command);
ORVELLA_WIRE_DECLARE(orvella::view::commands::ApplicationCommandsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::commands::NavigationCommandsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::commands::ContactScreenCommandsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::commands::ScreenCommandsViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::commands::HelpCommandsViewModel);
