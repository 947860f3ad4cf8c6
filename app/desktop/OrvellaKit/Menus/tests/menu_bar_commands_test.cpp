// The menu bar drawn from the core's menu command tree: which items, in which order, with which
// identifiers and key equivalents; choosing an item sends its command's event; a new tree is
// applied in place.
#include "app/desktop/OrvellaKit/Menus/menu_bar_commands.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/model/event.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Scene/app_scene.hpp"

namespace orvella::kit::menus {
namespace {

using view::commands::ApplicationCommandsViewModel;
using view::commands::ContactScreenCommandsViewModel;
using view::commands::NavigationCommandsViewModel;
using view::commands::ScreenCommandGroupViewModel;
using view::commands::ScreenCommandsViewModel;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::icon::AppIcon;
using Behavior = workspace_activity::selection::DefaultSelectionBehavior;

// Commands told apart by the event they carry.
Command command(std::string label, CommandAction action, bool enabled = true,
                std::optional<AppIcon> icon = std::nullopt) {
    // The parameters are in another order than the command's fields, so that the enabled flag and
    // the icon can be left out. Commands made here carry the same TimeChanged event whatever their
    // label, so a sent event cannot tell two of them apart.
    return {std::move(label), icon, action, model::Event{model::Event::TimeChanged{}}, enabled};
}
// Carries another event than command() does. A test that compares sent events uses it for the
// command it expects, so that a mix-up with a neighbouring item shows.
Command distinct(std::string label, CommandAction action) {
    return {std::move(label), std::nullopt, action,
            model::Event{model::Event::DefaultSelectionBehaviorChanged{Behavior::UserDirected}},
            true};
}

// Wraps a command tree in the view model that apply() takes. The title is what the application
// menu shows in the bar. The help links are set after the tree is moved in, so they replace
// whatever help the caller passed; the terms address is deliberately no web address, which the
// help test relies on.
view::ViewModel with(view::commands::CommandsViewModel commands) {
    view::ViewModel model;
    model.title = "Orvella";
    model.commands = std::move(commands);
    model.commands.help = {"Help",
                           {"Docs", "https://d.example"},
                           {"Terms", "not a url"},
                           {"Privacy", "https://p.example"},
                           "Could not open this page."};
    return model;
}

// The smallest signed-in application group: the optional commands are absent and tests fill in the
// ones they need. It builds a new value at each call, so a test may change its copy freely.
ApplicationCommandsViewModel logout_only() {
    return {std::nullopt,
            std::nullopt,
            "Settings",
            std::nullopt,
            std::nullopt,
            std::nullopt,
            command("Log out", CommandAction::Logout)};
}

// A menu's items as identifiers; a separator is "-", a submenu its identifier.
std::vector<std::string> items(const QMenu& menu) {
    std::vector<std::string> out;
    // The separator is tested first because it has no identifier to report. A submenu is reached
    // through its action, but the identifier sits on the menu itself, so that name is read instead
    // of the action's.
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            out.emplace_back("-");
        } else if (action->menu() != nullptr) {
            out.push_back(action->menu()->objectName().toStdString());
        } else {
            out.push_back(action->objectName().toStdString());
        }
    }
    return out;
}

// Reads the bar's actions, which include hidden ones, so a title missing from the result means
// that its menu was really taken out of the bar.
std::vector<std::string> menu_titles(const QMenuBar& bar) {
    std::vector<std::string> out;
    for (const QAction* action : bar.actions()) {
        out.push_back(action->text().toStdString());
    }
    return out;
}

// The fixture's members are built in the order they are declared, and that order matters: the
// application before the first widget, the recording lists before the callbacks that fill them,
// and the bar and the updater before the commands object that is given both. Destruction runs the
// other way, so the commands object goes first.
class MenuBarCommandsTest : public ::testing::Test {
  protected:
    // Looks through everything below the bar, so items inside menus are found too. Use it for an
    // item that has to exist, since the result is dereferenced; a test for absence calls findChild
    // itself and compares with null.
    QAction& action(const char* identifier) {
        auto* found = bar.findChild<QAction*>(QString::fromLatin1(identifier));
        EXPECT_NE(found, nullptr) << identifier;
        return *found;
    }
    // Has no check of its own, so the menu must already exist: apply a tree that contains it
    // first.
    QMenu& menu(const char* identifier) {
        return *bar.findChild<QMenu*>(QString::fromLatin1(identifier));
    }

    // Before the widgets.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    // The events the updater was given, in order. No core runs behind it, so choosing an item
    // changes nothing but this list.
    std::vector<app::Event> sent;
    std::vector<QUrl> opened;
    // Whether the desktop opens an address (false: no browser is set).
    bool opens = true;
    QMenuBar bar;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    // Stands in for the desktop's browser: it notes the address and answers with the present value
    // of `opens`, which is read at each call, so a test can change the outcome after the fixture
    // is built.
    MenuBarCommands commands{bar, updater, [this](const QUrl& url) {
                                 opened.push_back(url);
                                 return opens;
                             }};
};

TEST_F(MenuBarCommandsTest, ApplicationGroupSitsBeforeQuitWithTheLogOutItemLast) {
    auto privacy = logout_only();
    privacy.unlock = command("Unlock", CommandAction::UnlockPassphrase);
    auto full = privacy;
    full.add_contact = command("Add Contact", CommandAction::AddContact, true, AppIcon::AddContact);
    full.manage_account = command("Manage Account", CommandAction::ManageAccount);
    full.lock = command("Lock", CommandAction::LockWorkspace);
    full.change_passphrase = command("Change Passphrase", CommandAction::ChangePassphrase);
    struct Row {
        const char* name;
        std::optional<ApplicationCommandsViewModel> application;
        std::vector<std::string> items;
    };
    // The rows run in sequence against one bar, so each starts from the items the row before it
    // left. The last row returns to the first signed-in state after the fullest one and shows that
    // items and their separators are taken away again, not only added. The unlock, lock and
    // passphrase commands form one section, and an empty section leaves no separator behind.
    const Row rows[] = {
        {"SignedOut", std::nullopt, {"app.quit.menu.button"}},
        {"LogoutOnly", logout_only(), {"app.logout.button", "-", "app.quit.menu.button"}},
        {"UnlockOnly",
         privacy,
         {"app.privacy.unlock.menu.button", "-", "app.logout.button", "-", "app.quit.menu.button"}},
        {"Everything",
         full,
         {"app.add-contact.menu.button", "-", "app.manage-account.menu.button", "-",
          "app.privacy.lock.menu.button", "app.privacy.unlock.menu.button",
          "app.privacy.change-passphrase.menu.button", "-", "app.logout.button", "-",
          "app.quit.menu.button"}},
        {"BackToLogoutOnly", logout_only(), {"app.logout.button", "-", "app.quit.menu.button"}},
    };
    for (const auto& row : rows) {
        // A new tree for each row, so that only the application group differs between them.
        view::commands::CommandsViewModel tree;
        tree.application = row.application;
        commands.apply(with(tree));
        EXPECT_EQ(items(menu("app.application.menu")), row.items) << row.name;
    }
    // After the last row the item is gone from the bar's object tree, not just from the menu's
    // list.
    EXPECT_EQ(bar.findChild<QAction*>(QStringLiteral("app.add-contact.menu.button")), nullptr);
    // The full group is applied again because the shortcuts below need its items. The last field
    // is the label for Quit, which with() leaves alone while it replaces the help before it.
    commands.apply(
        with({std::nullopt, full, std::nullopt, std::nullopt, std::nullopt, {}, "Beenden"}));
    EXPECT_EQ(action("app.quit.menu.button").text(), "Beenden") << "the core's label for Quit";
    EXPECT_EQ(action("app.add-contact.menu.button").shortcut(), QKeySequence("Ctrl+T"));
    EXPECT_EQ(action("app.manage-account.menu.button").shortcut(), QKeySequence("Ctrl+9"));
    EXPECT_EQ(action("app.logout.button").shortcut(), QKeySequence("Ctrl+Shift+Q"));
    EXPECT_EQ(action("app.logout.button").text(), "Log out");
    // QIcon has no equality operator, so both icons are drawn at the same size and their pixels
    // compared.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    EXPECT_EQ(picture(action("app.add-contact.menu.button").icon()),
              picture(style::icon(style::ShellIcon::AddPerson)))
        << "the shell's add-person mark stands for the command's own icon";
}

// A device waiting for its approval stays in the sign-in window: that window carries the same
// menu bar, so signing out (and from there recovery) is in reach.
TEST_F(MenuBarCommandsTest, TheSignInWindowCarriesTheMenuBarWithItsLogOutItem) {
    // The window builds a menu bar of its own but shares the fixture's updater, so an event from
    // its menu still arrives in `sent`.
    AuthenticatingWindow window(updater);
    view::commands::CommandsViewModel tree;
    tree.application = logout_only();
    window.apply(with(tree));
    auto* window_bar = window.findChild<QMenuBar*>();
    ASSERT_NE(window_bar, nullptr);
    auto* logout = window_bar->findChild<QAction*>(QStringLiteral("app.logout.button"));
    ASSERT_NE(logout, nullptr);
    // Finding the action under the bar does not prove that it is offered; it must also be listed
    // in the application menu.
    ASSERT_TRUE(window_bar->findChild<QMenu*>(QStringLiteral("app.application.menu"))
                    ->actions()
                    .contains(logout));
    logout->trigger();
    ASSERT_EQ(sent.size(), 1U);
    // Events compare by value, so a newly built command serves as the expectation.
    EXPECT_EQ(sent.front(), command_event(logout_only().logout));
}

TEST_F(MenuBarCommandsTest, ChoosingAnItemSendsItsEventAndADisabledOneNothing) {
    auto application = logout_only();
    // Log out gets an event that differs from the lock command's, so the comparison below proves
    // which of the two was sent.
    application.logout = distinct("Log out", CommandAction::Logout);
    application.lock = command("Lock", CommandAction::LockWorkspace, false);
    commands.apply(
        with({std::nullopt, application, std::nullopt, std::nullopt, std::nullopt, {}, {}}));
    // Triggering a disabled action does nothing in Qt, so the command's enabled flag has to reach
    // the item for `sent` to stay empty.
    action("app.privacy.lock.menu.button").trigger();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(action("app.privacy.lock.menu.button").isEnabled());
    action("app.logout.button").trigger();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(application.logout));

    action("app.help.orvella.menu.button").trigger();
    action("app.help.terms.menu.button").trigger();
    action("app.help.privacy.menu.button").trigger();
    // Three items are chosen but two addresses arrive: "not a url" is held back before the opener
    // is called.
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://d.example"), QUrl("https://p.example")}));
    // The terms item stays listed although its address cannot be opened.
    EXPECT_EQ(
        items(menu("app.help.menu")),
        (std::vector<std::string>{"app.help.orvella.menu.button", "-", "app.help.terms.menu.button",
                                  "app.help.privacy.menu.button"}));
}

// Where the desktop cannot open a page (no browser set), the window says so: a notice under the
// page's name with its address, which the person closes; nothing is opened silently or twice.
TEST_F(MenuBarCommandsTest, AHelpPageTheDesktopCannotOpenIsAnnouncedWithItsAddress) {
    // The fixture's bar is not shown, so this gives the application a visible window while the
    // notice is up.
    QWidget window;
    window.show();
    window.activateWindow();
    commands.apply(with({}));
    // Set after apply() and before the choice: the answer counts when the page is opened, not when
    // the menu is built.
    opens = false;
    action("app.help.orvella.menu.button").trigger();
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://d.example")});
    QMessageBox* notice = nullptr;
    // The choice returns while the notice is still open, or the test could not go on to close it.
    // The event loop is run until the notice is both the active modal widget and visible, and the
    // pointer is read anew at each turn.
    ASSERT_TRUE(capabilities::testing::run_until([&notice] {
        notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return notice != nullptr && notice->isVisible();
    })) << "the window says the page did not open";
    EXPECT_EQ(notice->objectName(), "app.help.unopened.notice");
    EXPECT_EQ(notice->windowTitle(), "Docs");
    EXPECT_EQ(notice->text(), "Could not open this page.");
    EXPECT_EQ(notice->informativeText(), "https://d.example");
    EXPECT_EQ(notice->icon(), QMessageBox::Warning);
    // Closes the notice as its button would. Waiting until no modal widget is left keeps it from
    // being mistaken for a second notice in the check at the end.
    notice->accept();
    EXPECT_TRUE(capabilities::testing::run_until(
        [] { return QApplication::activeModalWidget() == nullptr; }));

    // An address the desktop opens says nothing more.
    opens = true;
    action("app.help.privacy.menu.button").trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MenuBarCommandsTest, NavigationKeepsTheUserAtIndexFiveAndGroupDigitsByIcon) {
    // Without groups, contacts or a back command only the two fixed destinations remain. Both
    // separators around the empty group section stay, and the user's item keeps index 5 instead of
    // moving up to 1.
    NavigationCommandsViewModel navigation{"Go",
                                           std::nullopt,
                                           command("Tasks", CommandAction::NavigateTasks),
                                           {},
                                           command("Me", CommandAction::NavigateUser),
                                           "Contacts",
                                           {}};
    view::commands::CommandsViewModel tree;
    tree.application = logout_only();
    tree.navigation = navigation;
    commands.apply(with(tree));
    EXPECT_EQ(items(menu("app.navigation.menu")),
              (std::vector<std::string>{"app.navigation.0.menu.button", "-", "-",
                                        "app.navigation.5.menu.button"}));
    EXPECT_EQ(action("app.navigation.5.menu.button").shortcut(), QKeySequence("Ctrl+6"));

    // Groups take the indices from 1 by position, while their digits come from the icon. The first
    // and third are both Guide and both get Ctrl+2; the second has an icon without a digit and
    // gets none. With three groups, index 4 is left out and the user stays at 5.
    tree.navigation->groups = {
        command("Guides", CommandAction::NavigateGroup, true, AppIcon::Guide),
        command("Others", CommandAction::NavigateGroup, true, AppIcon::Lock),
        command("More guides", CommandAction::NavigateGroup, true, AppIcon::Guide)};
    // One contact is enough for the contacts submenu to appear, and the back command adds a last
    // section after it.
    tree.navigation->contacts = {command("Ada Lovelace", CommandAction::NavigateContact)};
    tree.navigation->back = command("Back", CommandAction::Back);
    commands.apply(with(tree));
    EXPECT_EQ(items(menu("app.navigation.menu")),
              (std::vector<std::string>{
                  "app.navigation.0.menu.button", "-", "app.navigation.1.menu.button",
                  "app.navigation.2.menu.button", "app.navigation.3.menu.button", "-",
                  "app.navigation.5.menu.button", "-", "app.navigation.contacts.menu", "-",
                  "app.navigation.back.menu.button"}));
    EXPECT_EQ(action("app.navigation.1.menu.button").shortcut(), QKeySequence("Ctrl+2"));
    EXPECT_EQ(action("app.navigation.2.menu.button").shortcut(), QKeySequence());
    EXPECT_EQ(action("app.navigation.3.menu.button").shortcut(), QKeySequence("Ctrl+2"));
    EXPECT_EQ(action("app.navigation.back.menu.button").shortcut(), QKeySequence("Ctrl+["));
    EXPECT_EQ(menu("app.navigation.contacts.menu").title(), "Contacts");
    // The submenu is filled when it opens, so it has to be popped up before its items can be read.
    menu("app.navigation.contacts.menu").popup(QPoint(0, 0));
    EXPECT_EQ(items(menu("app.navigation.contacts.menu")),
              (std::vector<std::string>{"app.navigation.contact.0.menu.button"}));
}

// Counts the items added to and removed from the menu it watches.
class ItemChanges final : public QObject {
  public:
    // Qt drops an event filter when its object is destroyed, so counting ends with the scope that
    // holds this object.
    explicit ItemChanges(QMenu& menu) { menu.installEventFilter(this); }
    int added = 0;
    int removed = 0;

  protected:
    // Qt sends a widget one of these events for each action added or removed. A changed text or
    // identifier arrives as another event type and is not counted, which is how the test tells
    // updating an item from replacing it. The base class returns false, so the menu still handles
    // the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        added += event->type() == QEvent::ActionAdded ? 1 : 0;
        removed += event->type() == QEvent::ActionRemoved ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// The contacts submenu lists one item per contact, so it is filled only when it opens (and again
// only after its contacts changed): a closed one costs an added contact nothing, an open one
// follows at once, and every opening shows the latest contacts with their identifiers by position.
// Only the items that come or go are added or removed: an open menu lays itself out again for each.
TEST_F(MenuBarCommandsTest, TheContactsSubmenuListsTheLatestContactsWhenItOpens) {
    view::commands::CommandsViewModel tree;
    tree.application = logout_only();
    tree.navigation = NavigationCommandsViewModel{"Go",
                                                  std::nullopt,
                                                  command("Tasks", CommandAction::NavigateTasks),
                                                  {},
                                                  command("Me", CommandAction::NavigateUser),
                                                  "Contacts",
                                                  {}};
    const auto contact = [](const std::string& name) {
        return command(name, CommandAction::NavigateContact);
    };
    std::vector<Command> people;
    // A long list makes a needless rebuild plain in the counts: it would add and remove over a
    // thousand items where a step expects one or none.
    for (int k = 0; k < 1250; ++k) {
        people.push_back(contact("Person " + std::to_string(k)));
    }
    tree.navigation->contacts.assign(people.begin(), people.end());
    // Read afresh each time: a change goes to a list of the tree's own, not to the one the menu
    // shares.
    const auto listed_contacts = [&tree]() -> const view::commands::SharedCommands& {
        return std::as_const(*tree.navigation).contacts;
    };
    commands.apply(with(tree));
    // The reference is kept through every later apply(), so the test also relies on the submenu
    // object itself staying in place.
    QMenu& contacts = menu("app.navigation.contacts.menu");
    EXPECT_TRUE(contacts.actions().isEmpty()) << "a closed submenu makes no item per contact";

    const auto listed = [&contacts] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const QAction* item : contacts.actions()) {
            out.emplace_back(item->objectName().toStdString(), item->text().toStdString());
        }
        return out;
    };
    // Works out the expectation from the tree's list at the moment of the call, so one function
    // serves every step. Identifiers follow the position: after an insertion at 600, the contact
    // that was 600 must be listed as 601.
    const auto expected = [&listed_contacts] {
        std::vector<std::pair<std::string, std::string>> out;
        for (std::size_t k = 0; k < listed_contacts().size(); ++k) {
            out.emplace_back("app.navigation.contact." + std::to_string(k) + ".menu.button",
                             listed_contacts()[k]->label);
        }
        return out;
    };
    // Opening fills the submenu, and hiding it again lets the first step begin with a closed one.
    contacts.popup(QPoint(0, 0));
    EXPECT_EQ(listed(), expected()) << "the first opening";
    contacts.hide();

    struct Step {
        const char* name;
        std::function<void(view::commands::SharedCommands&)> change;
        // Applied while the submenu is open rather than before it opens.
        bool while_open;
        // How many items the step may add to and remove from the menu, counted from the change
        // until the submenu is open with the result.
        int added;
        int removed;
    };
    // The steps build on one another. The list goes from 1250 to 1251 with the insertion, back to
    // 1250 when the first goes, to 1251 with the one added while open, and then to one, which
    // removes 1250 and keeps one item. Removing the first contact moves every other one up, yet it
    // costs a single removal because the remaining items take over the new labels and identifiers.
    const Step steps[] = {
        {"Unchanged", [](auto&) {}, false, 0, 0},
        {"AddedInTheMiddle",
         [&](auto& list) { list.insert(list.begin() + 600, contact("Ada Lovelace")); }, false, 1,
         0},
        {"Renamed",
         [](auto& list) { list[3] = distinct("Grace Hopper", CommandAction::NavigateContact); },
         false, 0, 0},
        {"RemovedFirst", [](auto& list) { list.erase(list.begin()); }, false, 0, 1},
        {"AddedWhileOpen", [&](auto& list) { list.push_back(contact("Alan Turing")); }, true, 1, 0},
        {"DownToOne",
         [](auto& list) { list.assign(1, distinct("Only", CommandAction::NavigateContact)); },
         false, 0, 1250},
    };
    for (const auto& step : steps) {
        // An open step pops the submenu up before the counter exists, so that only the update that
        // reaches the open menu is counted.
        if (step.while_open) {
            contacts.popup(QPoint(0, 0));
        }
        const ItemChanges changes(contacts);
        step.change(tree.navigation->contacts);
        commands.apply(with(tree));
        // For a closed step the filling happens here, inside the counter's life, so its additions
        // and removals are included.
        if (!step.while_open) {
            contacts.popup(QPoint(0, 0));
        }
        EXPECT_EQ(listed(), expected()) << step.name;
        EXPECT_EQ(changes.added, step.added) << step.name;
        EXPECT_EQ(changes.removed, step.removed) << step.name;
        contacts.hide();
    }
    // The item chosen here was kept from the longer list and not made for this contact. Getting
    // the new contact's event, not the old one, shows that a reused item takes over the command
    // along with the label.
    contacts.popup(QPoint(0, 0));
    contacts.actions().front()->trigger();
    contacts.hide();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(distinct("Only", CommandAction::NavigateContact)));
}

TEST_F(MenuBarCommandsTest, ScreenMenuIndicesFollowPositionsInTheViewModel) {
    // Six parts in a fixed order: a list, an optional command, a list, then optional commands for
    // deactivating and deleting. An absent optional command still uses up an index, while a list
    // uses as many as it has entries. Here the first list takes 0 and 1, the absent command 2, the
    // move 3 and Deactivate 4.
    ContactScreenCommandsViewModel contact{
        "Ada",
        {command("Add Action", CommandAction::AddAction),
         command("Record", CommandAction::RecordInteraction)},
        std::nullopt,
        {command("Move to Partners", CommandAction::MoveContactGroup)},
        command("Deactivate", CommandAction::DeactivateContact),
        std::nullopt};
    view::commands::CommandsViewModel tree;
    tree.application = logout_only();
    tree.screen = ScreenCommandsViewModel{ScreenCommandsViewModel::Contact{contact}};
    commands.apply(with(tree));
    EXPECT_EQ(items(menu("app.screen.menu")),
              (std::vector<std::string>{
                  "app.screen.command.0.menu.button", "app.screen.command.1.menu.button", "-",
                  "app.screen.command.3.menu.button", "-", "app.screen.command.4.menu.button"}));
    EXPECT_EQ(action("app.screen.command.0.menu.button").shortcut(), QKeySequence("Ctrl+Shift+A"));

    // With both lists empty, the two absent commands still take 0 and 1, so Delete is 2. The
    // separator before the last section stays even with nothing above it.
    contact = {"Ada", {},           std::nullopt,
               {},    std::nullopt, command("Delete", CommandAction::DeleteContact)};
    // The tree holds its own copy of the contact's commands, so a changed `contact` has to be
    // wrapped and assigned again before apply().
    tree.screen = ScreenCommandsViewModel{ScreenCommandsViewModel::Contact{contact}};
    commands.apply(with(tree));
    EXPECT_EQ(items(menu("app.screen.menu")),
              (std::vector<std::string>{"-", "app.screen.command.2.menu.button"}));

    // Another kind of screen reuses the same menu identifier with its own title, and the indices
    // start again at 0.
    tree.screen = ScreenCommandsViewModel{ScreenCommandsViewModel::Group{
        ScreenCommandGroupViewModel{"Partners", {command("Edit", CommandAction::EditGroup)}}}};
    commands.apply(with(tree));
    EXPECT_EQ(menu("app.screen.menu").title(), "Partners");
    EXPECT_EQ(items(menu("app.screen.menu")),
              (std::vector<std::string>{"app.screen.command.0.menu.button"}));
    EXPECT_EQ(action("app.screen.command.0.menu.button").shortcut(), QKeySequence("Ctrl+E"));
}

TEST_F(MenuBarCommandsTest, MenusComeAndGoInOrderAndItemsAreKeptInPlace) {
    view::commands::CommandsViewModel tree;
    tree.application = logout_only();
    commands.apply(with(tree));
    // The application and help menus are there without any screen, task or navigation; the first
    // is named after the model's title.
    EXPECT_EQ(menu_titles(bar), (std::vector<std::string>{"Orvella", "Help"}));
    // The address is kept to compare after the next apply(): the item must be the same object, not
    // a new one under the same name.
    QAction* logout = &action("app.logout.button");

    // A task menu with neither a task nor an action selected: the menu appears in the bar but has
    // no items.
    tree.task = view::commands::TaskCommandsViewModel{"Task", std::nullopt, std::nullopt};
    tree.screen = ScreenCommandsViewModel{
        ScreenCommandsViewModel::Tasks{ScreenCommandGroupViewModel{"Tasks", {}}}};
    tree.navigation = NavigationCommandsViewModel{"Go",
                                                  std::nullopt,
                                                  command("Tasks", CommandAction::NavigateTasks),
                                                  {},
                                                  command("Me", CommandAction::NavigateUser),
                                                  "",
                                                  {}};
    commands.apply(with(tree));
    // The new menus go between the two existing ones, in the bar's own order: screen, task,
    // navigation. They are not appended after Help, although Help was there first.
    EXPECT_EQ(menu_titles(bar),
              (std::vector<std::string>{"Orvella", "Tasks", "Task", "Go", "Help"}));
    EXPECT_TRUE(menu("app.task.menu").actions().isEmpty());
    EXPECT_EQ(&action("app.logout.button"), logout);

    // Taking away a menu from the middle leaves the others in their order.
    tree.task.reset();
    commands.apply(with(tree));
    EXPECT_EQ(menu_titles(bar), (std::vector<std::string>{"Orvella", "Tasks", "Go", "Help"}));
}

}  // namespace
}  // namespace orvella::kit::menus
