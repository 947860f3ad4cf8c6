// The menus that follow an opened workspace: the application menu's copies of the sidebar's
// commands, the navigation menu with its contacts in byte order, and the screen and task menus by
// the screen shown.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/commands/commands_view_model.hpp"
#include "app/core/view/commands/navigation_menu.hpp"
#include "app/core/view/commands/screen_menu.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::commands {
namespace {

namespace ready = authenticated::active::ready;
using components::command::CommandAction;
using components::testing::plain_command;
using documents::people::group::ContactGroup;
using ready::task_summaries::screen::TaskDetailsSectionViewModel;
using ready::task_summaries::screen::TasksViewModel;
using ready::task_summaries::target::TargetKindViewModel;
using ready::workspace_activity::WorkspaceActivityViewModel;
using ready::workspace_activity::WorkspaceActivityWorkflowViewModel;
using ready::workspace_activity::active::ActiveWorkspaceScreenViewModel;
using ready::workspace_activity::active::ActiveWorkspaceViewModel;
using ready::workspace_activity::active::ContactLifecycleCommandViewModel;
using ready::workspace_activity::active::GroupScreenViewModel;
using ready::workspace_activity::active::IndividualDetailsScreenViewModel;
using workspace_activity::screens::IndividualScreenSelection;
using workspace_activity::screens::WorkspaceDestination;
using Screen = ActiveWorkspaceScreenViewModel;

// Shared by the sidebar fixture and the expectations, so a menu that altered the label, action or
// event while copying the command would fail the comparison.
const Command add_contact = plain_command("Add Contact", CommandAction::AddContact);
const Command account = plain_command("Manage Account", CommandAction::ManageAccount);

// Builds the sidebar the menus are derived from. The flag reaches nothing but the Add Contact
// command's enabled state, so that command is what the navigation menu's enabled state has to
// follow in these tests.
ready::sidebar::SidebarViewModel sidebar(bool interactive) {
    ready::sidebar::SidebarViewModel sidebar;
    sidebar.tasks.label = "Tasks";
    sidebar.user.label = "Me";
    sidebar.user.account = account;
    // Works on a copy because add_contact is a shared constant; with interactive true the copy
    // still equals it, which the application menu test relies on.
    auto offered = add_contact;
    offered.enabled = interactive;
    sidebar.add_contact = offered;
    // The tiles are pushed in this order and the navigation test expects the group items in the
    // same order. "Inner circle" differs from the enumerator Align on purpose of the check: the
    // label has to come from the tile's name, not from the group.
    for (const auto& [group, name] : {std::pair{ContactGroup::Align, "Inner circle"},
                                      std::pair{ContactGroup::Network, "Network"}}) {
        ready::sidebar::SidebarContactGroupSummaryViewModel tile;
        tile.group.group = group;
        tile.group.name = name;
        // Only Align is told apart here; a further group added to the list above would get the
        // Network icon unless this choice is extended.
        tile.group.icon =
            group == ContactGroup::Align ? icon::AppIcon::Align : icon::AppIcon::Network;
        sidebar.contact_groups.push_back(std::move(tile));
    }
    return sidebar;
}

// Wraps a workspace in the layers from the stage down to the ready state, which is where
// commands_view_model has to find it. The initializers are positional, so a member added to or
// moved within one of these view models has to be matched here.
Stage showing(ready::ReadyWorkspaceViewModel workspace) {
    using authenticated::AuthenticatedViewModelKind;
    using authenticated::active::ActiveViewModel;
    return Stage{Stage::Authenticated{authenticated::AuthenticatedViewModel{
        plain_command("Log out", CommandAction::Logout),
        {},
        {},
        std::nullopt,
        {},
        std::nullopt,
        {AuthenticatedViewModelKind::Active{{ActiveViewModel::Ready{ready::ReadyActiveViewModel{
            ready::ReadyActiveViewModel::Workspace{std::move(workspace)}}}}}}}}};
}

// Puts the given active workspace beside a filled sidebar. Setting the activity to Active is what
// separates this fixture from the onboarding one, which leaves the activity at its default.
ready::ReadyWorkspaceViewModel workspace_with(ActiveWorkspaceViewModel active,
                                              bool interactive = true) {
    ready::ReadyWorkspaceViewModel workspace;
    workspace.sidebar = sidebar(interactive);
    workspace.activity = {WorkspaceActivityViewModel::Active{std::move(active)}};
    return workspace;
}

// Builds an expected navigation command. Command's equality covers the event too, so comparing
// with this checks the destination an item selects as well as its label, icon, action and enabled
// state.
Command navigate(std::string label, icon::AppIcon icon, CommandAction action,
                 WorkspaceDestination destination, bool enabled) {
    return {std::move(label), icon, action, ready::select_root_event(std::move(destination)),
            enabled};
}

// Repeats one digit to form a readable identifier: '1' gives 11111111-0000-4000-8000-111111111111.
// Identifiers made this way differ from the first character on, so 7 sorts before 9 where names
// are equal.
documents::id::ContactId contact_id(char digit) {
    return documents::id::ContactId::from_str(std::string(8, digit) + "-0000-4000-8000-" +
                                              std::string(12, digit))
        .value();
}

// Expected menu item for one contact. The identifier appears only inside the event's destination,
// which is how the sorting test tells three items labelled "Anna Brown" apart.
Command contact_command(std::string label, const documents::id::ContactId& id, bool enabled) {
    return navigate(
        std::move(label), icon::AppIcon::Account, CommandAction::NavigateContact,
        WorkspaceDestination{WorkspaceDestination::Individual{IndividualScreenSelection{
            IndividualScreenSelection::Contact{domain_identifiers::ContactIdValue::from(id)}}}},
        enabled);
}

// Covers two stages: a workspace without an active activity has an application menu and no other,
// while an active one also gets the navigation menu.
TEST(WorkspaceMenus, ApplicationMenuCopiesTheSidebarsCommands) {
    const auto onboarding = [] {
        ready::ReadyWorkspaceViewModel workspace;
        workspace.sidebar = sidebar(false);
        // Removes the command altogether instead of disabling it, so the application menu must
        // leave its own copy absent too.
        workspace.sidebar.add_contact.reset();
        return workspace;
    }();
    const auto tree = commands_view_model(showing(onboarding), {true, true}, "en", std::nullopt);
    ASSERT_TRUE(tree.application);
    EXPECT_FALSE(tree.application->add_contact);
    EXPECT_EQ(tree.application->manage_account, account);
    EXPECT_TRUE(tree.application->lock);
    // The expression is false only when all three menus are absent, so one check covers them
    // together.
    EXPECT_FALSE(tree.navigation || tree.screen || tree.task);

    // The empty braces make a default active workspace, and interactive keeps its default of true,
    // so the offered Add Contact equals the enabled constant.
    const auto active =
        commands_view_model(showing(workspace_with({})), AccountMenuFacts{}, "en", std::nullopt);
    EXPECT_EQ(active.application->add_contact, add_contact);
    EXPECT_EQ(active.application->manage_account, account);
    EXPECT_TRUE(active.navigation);
}

TEST(WorkspaceMenus, NavigationItemsSelectTheirRootAndFollowTheSidebar) {
    // Runs the same expectations for an enabled and a disabled sidebar: a disabled one keeps its
    // items and their events and changes only the enabled flag. The trace tells which pass failed.
    for (const bool interactive : {true, false}) {
        SCOPED_TRACE(interactive);
        // The default workspace offers no back command and the null reader supplies no contacts,
        // hence the absent back item and the empty contact list below.
        const auto menu = navigation_menu(sidebar(interactive), {}, nullptr, "en");
        EXPECT_EQ(menu.title, "Navigate");
        EXPECT_FALSE(menu.back);
        EXPECT_EQ(menu.tasks, navigate("Tasks", icon::AppIcon::Tasks, CommandAction::NavigateTasks,
                                       ready::default_tasks_root(), interactive));
        EXPECT_EQ(
            menu.groups,
            (std::vector<Command>{
                navigate("Inner circle", icon::AppIcon::Align, CommandAction::NavigateGroup,
                         WorkspaceDestination{WorkspaceDestination::Group{ContactGroup::Align}},
                         interactive),
                navigate("Network", icon::AppIcon::Network, CommandAction::NavigateGroup,
                         WorkspaceDestination{WorkspaceDestination::Group{ContactGroup::Network}},
                         interactive)}));
        // The user item shares the Account icon with contact items; its action and its User
        // selection, which carries no identifier, are what set it apart.
        EXPECT_EQ(menu.user,
                  navigate("Me", icon::AppIcon::Account, CommandAction::NavigateUser,
                           WorkspaceDestination{WorkspaceDestination::Individual{
                               IndividualScreenSelection{IndividualScreenSelection::User{}}}},
                           interactive));
        EXPECT_EQ(menu.contacts_title, "Contacts");
        EXPECT_TRUE(menu.contacts.empty());
    }
    EXPECT_EQ(navigation_menu(sidebar(true), {}, nullptr, "de").title, "Navigation");
}

// Both commands have the Back action, so their labels are what show which one the menu took.
TEST(WorkspaceMenus, BackIsTheContextualBackWhenBothExist) {
    const auto navigation_back = plain_command("Back", CommandAction::Back);
    const auto contextual_back = plain_command("Back to list", CommandAction::Back);
    ActiveWorkspaceViewModel one_screen;
    one_screen.navigation_back = navigation_back;
    // Copies the first workspace so that this one holds both commands; with the contextual one
    // alone, the test could not show which takes precedence.
    auto two_screens = one_screen;
    two_screens.contextual_back = contextual_back;
    EXPECT_EQ(navigation_menu(sidebar(true), one_screen, nullptr, "en").back, navigation_back);
    EXPECT_EQ(navigation_menu(sidebar(true), two_screens, nullptr, "en").back, contextual_back);
}

// Ordering uses the stored names byte by byte, while labels use trimmed ones: "  Anna " with
// "Brown" is shown as "Anna Brown" but is sorted with its leading spaces.
TEST(WorkspaceMenus, ContactsSortByLastNameFirstNameAndIdentifierAsStored) {
    struct Person {
        char id;
        std::string first;
        std::string last;
    };
    // The digits deliberately disagree with the expected order, 6 3 8 7 9 1 2 4 5, so a list left
    // in identifier order fails. Comparing trimmed names would also fail: 7, 8 and 9 would tie and
    // come out as 7 8 9 instead of 8 7 9.
    const std::vector<Person> people{
        {'1', "Zoe", "Brown"},  {'2', "Adam", "Brown "},   {'3', "Yann", "Abbott"},
        {'4', "Eve", "brown"},  {'5', "Eve", "Élan"},      {'6', "", ""},
        {'7', "Anna", "Brown"}, {'8', "  Anna ", "Brown"}, {'9', "Anna", "Brown"},
    };
    documents::workspace::WorkspaceDocument document;
    for (const auto& person : people) {
        documents::people::contact::ContactDocument contact;
        contact.first_name = person.first;
        contact.last_name = person.last;
        document.contacts.emplace(contact_id(person.id), std::move(contact));
    }
    const domain::workspace::WorkspaceReader reader(document);
    // Blank names first; "  Anna " before "Anna" (a space before a letter); equal names by
    // identifier; "Brown" before "Brown " before "brown" before "Élan".
    EXPECT_EQ(contact_navigation_commands(&reader, false),
              (SharedCommands{
                  contact_command("", contact_id('6'), false),
                  contact_command("Yann Abbott", contact_id('3'), false),
                  contact_command("Anna Brown", contact_id('8'), false),
                  contact_command("Anna Brown", contact_id('7'), false),
                  contact_command("Anna Brown", contact_id('9'), false),
                  contact_command("Zoe Brown", contact_id('1'), false),
                  contact_command("Adam Brown", contact_id('2'), false),
                  contact_command("Eve brown", contact_id('4'), false),
                  contact_command("Eve Élan", contact_id('5'), false),
              }));
    // Without a reader the result is an empty list even when the items would be enabled.
    EXPECT_TRUE(contact_navigation_commands(nullptr, true).empty());
}

// Active workspace with a chosen screen and its commands; the fixed title "Menu" is what the
// expected screen menus repeat.
ActiveWorkspaceViewModel on_screen(Screen screen, std::vector<Command> commands,
                                   std::optional<Command> primary) {
    ActiveWorkspaceViewModel workspace;
    workspace.screen = std::move(screen);
    workspace.screen_commands_title = "Menu";
    workspace.screen_commands = std::move(commands);
    workspace.primary_screen_command = std::move(primary);
    return workspace;
}

// Individual screen for the user or a contact. By default it has neither a lifecycle command nor
// group moves, the case in which a contact's menu must leave those parts empty.
Screen individual(TargetKindViewModel kind, std::optional<Command> lifecycle = std::nullopt,
                  std::optional<std::vector<Command>> moves = std::nullopt) {
    std::optional<ContactLifecycleCommandViewModel> lifecycle_command;
    if (lifecycle) {
        lifecycle_command = ContactLifecycleCommandViewModel{*lifecycle, "", std::nullopt};
    }
    IndividualDetailsScreenViewModel screen;
    screen.kind = kind;
    screen.lifecycle_command = std::move(lifecycle_command);
    screen.move_group_commands = std::move(moves);
    return Screen{Screen::Individual{std::move(screen)}};
}

// Checks which screens yield a menu and how a screen's flat command list is arranged in it; a row
// whose menu is absent expects none.
TEST(WorkspaceMenus, ScreenMenuByScreen) {
    const auto record = plain_command("Record", CommandAction::RecordInteraction);
    const auto add_action = plain_command("Add action", CommandAction::AddAction);
    const auto edit = plain_command("Edit", CommandAction::EditContact);
    const auto delete_first = plain_command("Delete", CommandAction::DeleteContact);
    // Same action as delete_first but another label, so the contact row can show that the first
    // match is kept and the second dropped.
    const auto delete_second = plain_command("Delete again", CommandAction::DeleteContact);
    const auto deactivate = plain_command("Deactivate", CommandAction::DeactivateContact);
    const auto move = plain_command("Move to Guide", CommandAction::MoveContactGroup);
    const Screen tasks{Screen::TaskSummaries{TasksViewModel{}}};
    const Screen task{Screen::Task{TasksViewModel{}}};
    const Screen group{Screen::Group{GroupScreenViewModel{}}};
    // The expected group for rows that list record and add_action with edit as primary: the
    // primary command comes after the listed ones.
    const ScreenCommandGroupViewModel listed{"Menu", {record, add_action, edit}};
    using Menu = ScreenCommandsViewModel;
    struct Row {
        const char* name;
        ActiveWorkspaceViewModel workspace;
        std::optional<Menu> menu;
    };
    // An open workflow suppresses the screen menu although the tasks screen still offers a
    // command.
    auto with_workflow = on_screen(tasks, {record}, std::nullopt);
    with_workflow.workflow = WorkspaceActivityWorkflowViewModel{};
    // A default screen yields no menu despite having commands, and so does a screen with neither
    // commands nor a primary, yet a primary alone is enough for one. For a contact, the list of
    // five is split: record and add_action stay, deactivate and the first delete move to their own
    // fields, and edit stays separate as the primary.
    const Row rows[] = {
        {"Account", on_screen(Screen{}, {record}, edit), std::nullopt},
        {"NoCommands", on_screen(tasks, {}, std::nullopt), std::nullopt},
        {"WorkflowOpen", with_workflow, std::nullopt},
        {"Tasks", on_screen(tasks, {record, add_action}, edit), Menu{Menu::Tasks{listed}}},
        {"Task", on_screen(task, {record, add_action}, edit), Menu{Menu::Tasks{listed}}},
        {"User", on_screen(individual(TargetKindViewModel::User), {record, add_action}, edit),
         Menu{Menu::User{listed}}},
        {"GroupWithOnlyItsPrimary", on_screen(group, {}, edit),
         Menu{Menu::Group{ScreenCommandGroupViewModel{"Menu", {edit}}}}},
        {"Contact",
         on_screen(individual(TargetKindViewModel::Contact, deactivate, std::vector{move}),
                   {delete_first, record, deactivate, add_action, delete_second}, edit),
         Menu{Menu::Contact{ContactScreenCommandsViewModel{
             "Menu", {record, add_action}, edit, {move}, deactivate, delete_first}}}},
        {"ContactWithoutDelete",
         on_screen(individual(TargetKindViewModel::Contact), {add_action}, std::nullopt),
         Menu{Menu::Contact{ContactScreenCommandsViewModel{
             "Menu", {add_action}, std::nullopt, {}, std::nullopt, std::nullopt}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(screen_commands(row.workspace), row.menu);
    }
}

// Unlike the screen menu, the task menu stays while a workflow is open, on the task list and the
// single task screen alike.
TEST(WorkspaceMenus, TaskMenuFollowsTheTasksScreenWhateverTheWorkflow) {
    const ready::task_summaries::task_details::TaskDetailsViewModel details;
    const ready::task_summaries::action_details::ActionDetailsViewModel action;
    // The two titles differ so that the expected "Task" can only come from commands_title.
    TasksViewModel titled;
    titled.title = "Tasks";
    titled.commands_title = "Task";
    titled.task_details = {TaskDetailsSectionViewModel::Current{details}};
    titled.action_details = action;
    // Keeps both titles and drops the details, to show that a tasks screen without a current task
    // still has a menu, only with empty parts; the "Select a task" message is not carried into it.
    TasksViewModel unavailable = titled;
    unavailable.task_details = {TaskDetailsSectionViewModel::Unavailable{"Select a task"}};
    unavailable.action_details = std::nullopt;
    auto with_workflow = on_screen(Screen{Screen::Task{titled}}, {}, std::nullopt);
    with_workflow.workflow = WorkspaceActivityWorkflowViewModel{};
    struct Row {
        const char* name;
        ActiveWorkspaceViewModel workspace;
        std::optional<TaskCommandsViewModel> menu;
    };
    // The last two rows expect no menu: a tasks screen left at its defaults, and a screen that is
    // not about tasks.
    const Row rows[] = {
        {"List", on_screen(Screen{Screen::TaskSummaries{titled}}, {}, std::nullopt),
         TaskCommandsViewModel{"Task", details, action}},
        {"WorkflowOpen", with_workflow, TaskCommandsViewModel{"Task", details, action}},
        {"DetailsUnavailable", on_screen(Screen{Screen::Task{unavailable}}, {}, std::nullopt),
         TaskCommandsViewModel{"Task", std::nullopt, std::nullopt}},
        {"Untitled", on_screen(Screen{Screen::Task{TasksViewModel{}}}, {}, std::nullopt),
         std::nullopt},
        {"Group", on_screen(Screen{Screen::Group{GroupScreenViewModel{}}}, {}, std::nullopt),
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(task_commands(row.workspace), row.menu);
    }
}

}  // namespace
}  // namespace orvella::view::commands
