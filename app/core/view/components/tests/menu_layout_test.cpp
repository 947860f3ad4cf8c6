// Byte layouts of the menus of the menu bar, as the core writes them and the shell reads them.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "app/core/view/commands/menus.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"

namespace orvella::view::commands {
namespace {

using components::command::CommandAction;
using components::testing::plain_command;
using components::testing::plain_command_bytes;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// The label and address pairs add no bytes of their own, so the menu is eight strings in a row,
// each an eight-byte length followed by its letters. A default menu is therefore 8 times 8, or 64
// zero bytes.
TEST(MenuLayout, HelpIsEightStrings) {
    const HelpCommandsViewModel help{"Help",
                                     {"Docs", "https://d"},
                                     {"Terms", "https://t"},
                                     {"Privacy", "https://p"},
                                     "Not opened"};
    wire::testing::expect_layouts({
        layout("Help", help,
               concat({text("Help"), text("Docs"), text("https://d"), text("Terms"),
                       text("https://t"), text("Privacy"), text("https://p"), text("Not opened")})),
        layout("EmptyHelp", HelpCommandsViewModel{}, Bytes(64, 0)),
    });
}

// An absent optional item is a single zero byte, while an empty list is an eight-byte zero count.
// Commands that must be present carry no tag, so Log out, Tasks and Me start directly after the
// bytes before them.
TEST(MenuLayout, ApplicationAndNavigation) {
    const ApplicationCommandsViewModel bare{std::nullopt,
                                            std::nullopt,
                                            "Settings",
                                            std::nullopt,
                                            std::nullopt,
                                            std::nullopt,
                                            plain_command("Log out", CommandAction::Logout)};
    // Only the lock differs from the bare menu. Of the three zero tags after Settings the first
    // becomes 01 and the whole command follows it, ahead of the other two tags.
    ApplicationCommandsViewModel locking = bare;
    locking.lock = plain_command("Lock", CommandAction::LockWorkspace);
    const NavigationCommandsViewModel navigation{
        "Go",
        std::nullopt,
        plain_command("Tasks", CommandAction::NavigateTasks),
        {},
        plain_command("Me", CommandAction::NavigateUser),
        "Contacts",
        {}};
    wire::testing::expect_layouts({
        // Every optional item absent, and the log-out command last.
        layout("ApplicationBare", bare,
               concat({hex("00 00"), text("Settings"), hex("00 00 00"),
                       plain_command_bytes("Log out", CommandAction::Logout)})),
        layout("ApplicationWithLock", locking,
               concat({hex("00 00"), text("Settings"), hex("01"),
                       plain_command_bytes("Lock", CommandAction::LockWorkspace), hex("00 00"),
                       plain_command_bytes("Log out", CommandAction::Logout)})),
        layout("NavigationWithoutGroupsOrContacts", navigation,
               concat({text("Go"), hex("00"),
                       plain_command_bytes("Tasks", CommandAction::NavigateTasks), zero_count,
                       plain_command_bytes("Me", CommandAction::NavigateUser), text("Contacts"),
                       zero_count})),
    });
    // An option tag can be 0 or 1. One byte of input is enough because the menu's first field is
    // optional, so decoding has to fail on that tag before it looks for more.
    wire::testing::expect_refusals({
        wire::testing::refused_option_tag<ApplicationCommandsViewModel>("AddContactTagTwo",
                                                                        hex("02"), 2),
    });
    NavigationCommandsViewModel two_groups = navigation;
    two_groups.groups = {plain_command("A", CommandAction::NavigateGroup),
                         plain_command("B", CommandAction::NavigateGroup)};
    // The order of the groups is part of the menu's value. If the swapped menu compared equal, a
    // reordering would pass for no change.
    NavigationCommandsViewModel swapped = two_groups;
    std::swap(swapped.groups[0], swapped.groups[1]);
    EXPECT_NE(swapped, two_groups);
}

// A screen's menu is a choice of four, written as a four-byte index (Tasks 0, User 1, Contact 2,
// Group 3) and then the chosen menu.
TEST(MenuLayout, ScreenMenus) {
    const ScreenCommandGroupViewModel group{"Tasks",
                                            {plain_command("Sort", CommandAction::SortTasks)}};
    // Tasks, User and Group hold the same kind of group, so these expected bytes serve all three
    // and just the index in front differs. The count of 1 is little-endian over eight bytes.
    const Bytes group_bytes = concat({text("Tasks"), hex("01 00 00 00 00 00 00 00"),
                                      plain_command_bytes("Sort", CommandAction::SortTasks)});
    // Title, list, optional, list and two optionals, in that order. With Ada as the title the
    // encoded menu takes 4 + 11 + 8 + 1 + 8 + 2 = 34 bytes.
    const ContactScreenCommandsViewModel bare_contact{"Ada", {},           std::nullopt,
                                                      {},    std::nullopt, std::nullopt};
    wire::testing::expect_layouts({
        layout("Tasks", ScreenCommandsViewModel{ScreenCommandsViewModel::Tasks{group}},
               concat({index(0), group_bytes})),
        layout("User", ScreenCommandsViewModel{ScreenCommandsViewModel::User{group}},
               concat({index(1), group_bytes})),
        layout("Group", ScreenCommandsViewModel{ScreenCommandsViewModel::Group{group}},
               concat({index(3), group_bytes})),
        // An empty title and no commands: sixteen zero bytes after the index.
        layout("EmptyGroup", ScreenCommandsViewModel{ScreenCommandsViewModel::Group{}},
               concat({index(3), Bytes(16, 0)})),
        // The index, a zero length, a zero count, 0, a zero count, 0, 0: 31 bytes.
        layout("EmptyContact", ScreenCommandsViewModel{ScreenCommandsViewModel::Contact{}},
               concat({index(2), Bytes(27, 0)})),
        // Empty lists are eight zero bytes; each absent command one zero byte.
        layout("ContactWithoutCommands",
               ScreenCommandsViewModel{ScreenCommandsViewModel::Contact{bare_contact}},
               concat({index(2), text("Ada"), zero_count, hex("00"), zero_count, hex("00 00")})),
    });
    // Valid indices run from 0 to 3, so 4 is the first one out of range.
    wire::testing::expect_refusals({
        refused_index<ScreenCommandsViewModel>("Screen4", index(4), "ScreenCommandsViewModel", 4,
                                               4),
    });
    // The same group under two cases must still differ, since the case says which screen it
    // belongs to.
    EXPECT_NE(ScreenCommandsViewModel{ScreenCommandsViewModel::Tasks{group}},
              ScreenCommandsViewModel{ScreenCommandsViewModel::Group{group}});
}

}  // namespace
}  // namespace orvella::view::commands
