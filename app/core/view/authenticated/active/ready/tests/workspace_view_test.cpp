// The opened workspace's sidebar tiles and the active workspace's screens, backs and screen
// commands, with the events each command sends, in English and German.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/workspace_document.hpp"
#include "app/core/domain/profile/people.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/work_index/work_index.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_from_profile.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_row_memo.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/group_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::view::authenticated::active::ready {
namespace {

namespace model_active = ::orvella::workspace_activity::active;
namespace screens = ::orvella::workspace_activity::screens;
using components::command::Command;
using components::command::CommandAction;
using components::testing::plain_command;
using documents::people::group::ContactGroup;
using documents::people::individual::IndividualId;
using localization::Locale;
using model_active::ActiveWorkspaceEvent;
using Open = model_active::ActiveWorkspaceWorkflowOpen;
using screens::WorkspaceDestination;
using task_summaries::screen::TasksViewModel;
using workspace_activity::active::active_workspace_view_model;
using workspace_activity::active::ActiveWorkspaceScreenViewModel;

// Pins the day handed to the active workspace view models, so nothing the tests compare can follow
// the clock of the machine. The sidebar test builds its profile with a day of its own instead.
const auto kToday = temporal::date::Date::from_ymd(2026, 3, 2).value();

// Builds a fresh document on each call and returns it by value, so a test can add contacts to its
// copy without touching another test. It adds no contacts itself, and the tests below that need
// one emplace it.
documents::workspace::WorkspaceDocument workspace_document() {
    auto document = documents::workspace::WorkspaceDocument::for_new_user(
        "Ada", "Lovelace", {std::string("Align"), "Partner", "Guide", "Network"});
    // Differs from the "Align" given to the constructor function above, so a tile reading "Inner
    // circle" proves that the label comes from the document's current group name.
    document.align_name = "Inner circle";
    return document;
}

// Wraps a request the way the commands are expected to: the request becomes OpenWorkflow, then an
// ActiveWorkspaceEvent, then the root event. The tests compare whole commands, event included, so
// a change in this nesting must be made here as well as in the views.
model::Event open_workflow(Open request) {
    return active_workspace_root_event(
        ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{std::move(request)}});
}

// Builds the sidebar three times over one profile: interactive and not in English, then once in
// German. The expected commands are written out in full, so label, icon, action, event and enabled
// flag are all held in place.
TEST(SidebarView, TilesSelectTheirRootAndFollowTheInteractiveFlag) {
    const auto document = workspace_document();
    const domain::workspace::WorkspaceReader reader(document);
    const auto profile = domain::profile::WorkspaceProfile::from_document(
        document, temporal::date::Date::from_ymd(2026, 1, 5).value());
    const avatar::WorkspaceAvatarStatuses avatars;
    // One memo serves all three builds, because the lambda captures it by reference. The German
    // build therefore runs with a memo that has already been through two English ones, and its
    // title and tasks label must still come out in German.
    sidebar::SidebarRowMemo rows;
    // Leaves just the interaction state and the locale to vary. Everything else is captured by
    // reference and stays the same from build to build, so a difference between two results comes
    // from those two arguments or from the shared memo.
    const auto build = [&](sidebar::SidebarInteractionState interaction, Locale locale) {
        return sidebar::sidebar_view_model_from_profile(profile, reader, {}, {}, avatars, {},
                                                        std::move(interaction), locale, rows);
    };
    const auto add_contact = plain_command("Add Contact", CommandAction::AddContact);
    const auto account = plain_command("Manage Account", CommandAction::ManageAccount);
    // The flag reappears below as the last member of the expected commands. With false, a tile
    // keeps its label, icon and event and merely has its command disabled; it does not disappear.
    for (const bool interactive : {true, false}) {
        SCOPED_TRACE(interactive);
        const auto sidebar =
            build({add_contact, account, interactive, std::nullopt, std::nullopt}, Locale::English);
        EXPECT_EQ(sidebar.title, "People");
        // The count is zero because the document holds no contacts and plans nothing. The tile's
        // command selects the default tasks root instead of naming a destination by hand, so both
        // sides follow if that default changes.
        EXPECT_EQ(sidebar.tasks,
                  (sidebar::SidebarTasksSummaryViewModel{
                      "Tasks", icon::AppIcon::Tasks, color::AppColor::Tasks,
                      sidebar_count_view_model::SidebarCountViewModel::due_tasks(0),
                      Command{"Tasks", icon::AppIcon::Tasks, CommandAction::NavigateTasks,
                              select_root_event(default_tasks_root()), interactive}}));
        EXPECT_EQ(sidebar.user.label, "Me");
        EXPECT_EQ(sidebar.user.open,
                  (Command{"Me", icon::AppIcon::Account, CommandAction::NavigateUser,
                           select_root_event(WorkspaceDestination{
                               WorkspaceDestination::Individual{screens::IndividualScreenSelection{
                                   screens::IndividualScreenSelection::User{}}}}),
                           interactive}));
        EXPECT_EQ(sidebar.user.edit,
                  (Command{"Edit Profile", icon::AppIcon::Edit, CommandAction::EditUser,
                           open_workflow(Open{Open::EditUser{}}), interactive}));
        // These two commands are supplied by the caller and come back unchanged. They are compared
        // without regard to the interactive flag, so a caller who wants them disabled has to pass
        // them in that way.
        EXPECT_EQ(sidebar.user.account, account);
        EXPECT_EQ(sidebar.add_contact, add_contact);
        // Stops the test before the indexing below could run past the end. All four groups have a
        // tile although the document has no contact in any of them.
        ASSERT_EQ(sidebar.contact_groups.size(), 4U);
        const auto& align = sidebar.contact_groups[0];
        EXPECT_EQ(align.group.name, "Inner circle");
        EXPECT_EQ(align.open,
                  (Command{"Inner circle", icon::AppIcon::Align, CommandAction::NavigateGroup,
                           select_root_event(WorkspaceDestination{
                               WorkspaceDestination::Group{ContactGroup::Align}}),
                           interactive}));
        // Together with Align at index 0, this fixes the two ends of the group order.
        EXPECT_EQ(sidebar.contact_groups[3].group.group, ContactGroup::Network);
    }
    // Passes no add-contact command, which must leave the sidebar without one; there is no default
    // to fall back on. The account command is still given.
    const auto german =
        build({std::nullopt, account, false, std::nullopt, std::nullopt}, Locale::German);
    EXPECT_EQ(german.title, "Personen");
    EXPECT_EQ(german.tasks.label, "Aufgaben");
    EXPECT_FALSE(german.add_contact);
}

TEST(ActiveWorkspaceView, AnEmptyStackShowsTheEmptyTasksScreenWithoutCommands) {
    const auto document = workspace_document();
    const domain::workspace::WorkspaceReader reader(document);
    // Default constructed, so its navigation stack is empty and no workflow is open. The tasks
    // screen expected below is thus what the view falls back to, not a screen someone pushed.
    const model_active::ActiveWorkspace workspace;
    const auto view =
        active_workspace_view_model(workspace, reader, {}, {}, kToday, Locale::English);
    EXPECT_EQ(view.screen,
              (ActiveWorkspaceScreenViewModel{ActiveWorkspaceScreenViewModel::TaskSummaries{
                  TasksViewModel::empty(Locale::English)}}));
    EXPECT_TRUE(view.navigation_path.empty());
    // Joins four optional parts in one expectation: if any of them is set, the whole condition is
    // true and the check fails, without telling which one it was.
    EXPECT_FALSE(view.navigation_back || view.contextual_back || view.primary_screen_command ||
                 view.workflow);
    EXPECT_EQ(view.screen_commands_title, "");
    EXPECT_TRUE(view.screen_commands.empty());
    EXPECT_EQ(TasksViewModel::empty(Locale::German).title, "Aufgaben");
}

// The nested braces build the selection held by the Individual case, then the case, then the
// screen. The user and a contact share this one case and differ by the id alone.
screens::Screen individual_screen(IndividualId individual) {
    return {screens::Screen::Individual{{std::move(individual)}}};
}

screens::Screen group_screen(ContactGroup group) {
    return {screens::Screen::Group{{group}}};
}

// Shows one screen at a time on a stack of its own and compares the title, the primary command and
// the ordered list of the others. No screen sources are passed, so the contact's row has no
// lifecycle command; the next test passes them and expects one.
TEST(ActiveWorkspaceView, EachScreenHasItsTitleAndCommands) {
    auto document = workspace_document();
    const auto contact =
        documents::id::ContactId::from_str("11111111-0000-4000-8000-111111111111").value();
    // Grace is the sole contact and belongs to Guide. That leaves Partner empty, which the Group
    // row relies on: put her in Partner and its disabled "Add action" would no longer have its
    // ground.
    documents::people::contact::ContactDocument grace;
    grace.first_name = "Grace";
    grace.group = ContactGroup::Guide;
    document.contacts.emplace(contact, grace);
    const domain::workspace::WorkspaceReader reader(document);
    const auto contact_value = domain_identifiers::ContactIdValue::from(contact);
    const Command record{"Record interaction", icon::AppIcon::RecordInteraction,
                         CommandAction::RecordInteraction,
                         open_workflow(Open{Open::RecordInteraction{}}), true};
    // Label, icon and action are the same on each screen. What changes is the request, which may
    // already name a target, and whether the command is enabled.
    const auto add_action = [](Open request, bool enabled) {
        return Command{"Add action", icon::AppIcon::AddAction, CommandAction::AddAction,
                       open_workflow(std::move(request)), enabled};
    };
    struct Row {
        const char* name;
        screens::Screen screen;
        const char* title;
        std::optional<Command> primary;
        std::vector<Command> commands;
    };
    // Account and Group open AddAction without a target, while User and Contact open AddActionFor
    // with the person shown. The contact's delete command and the group's primary command are
    // taken from the functions that make them, so these rows check where they appear; their
    // contents have tests elsewhere. Dereferencing the delete command needs Grace to be in the
    // document, since a missing contact yields none.
    const Row rows[] = {
        {"Account",
         {screens::Screen::Account{}},
         "Account",
         std::nullopt,
         {record, add_action(Open{Open::AddAction{}}, true)}},
        {"User",
         individual_screen(IndividualId::user()),
         "User",
         Command{"Edit Profile", icon::AppIcon::Edit, CommandAction::EditUser,
                 open_workflow(Open{Open::EditUser{}}), true},
         {record, add_action(Open{Open::AddActionFor{
                                 {orvella::commands::individual::IndividualTarget::User{}}}},
                             true)}},
        {"Contact",
         individual_screen(IndividualId::contact(contact)),
         "Contact",
         Command{"Edit Contact", icon::AppIcon::Edit, CommandAction::EditContact,
                 open_workflow(Open{Open::EditContact{contact_value}}), true},
         {record,
          add_action(Open{Open::AddActionFor{
                         {orvella::commands::individual::IndividualTarget::Contact{contact}}}},
                     true),
          workspace_activity::active::contact_delete_command(reader, IndividualId::contact(contact),
                                                             Locale::English)
              ->command}},
        // No contact of the group to plan an action for.
        {"Group",
         group_screen(ContactGroup::Partner),
         "Group",
         workspace_activity::active::add_contact_command(ContactGroup::Partner, true,
                                                         Locale::English),
         {record, add_action(Open{Open::AddAction{}}, false),
          Command{"Edit Profile", icon::AppIcon::Edit, CommandAction::EditGroup,
                  open_workflow(Open{Open::EditGroup{ContactGroup::Partner}}), true}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new workspace for each row keeps the stack at one screen, so a row cannot inherit
        // screens or a workflow from the one before it.
        model_active::ActiveWorkspace workspace;
        workspace.navigation.screens.push_back(row.screen);
        const auto view =
            active_workspace_view_model(workspace, reader, {}, {}, kToday, Locale::English);
        EXPECT_EQ(view.screen_commands_title, row.title);
        EXPECT_EQ(view.primary_screen_command, row.primary);
        EXPECT_EQ(view.screen_commands, row.commands);
    }
}

TEST(ActiveWorkspaceView, AContactsScreenOffersTheChangeOfItsLifecycleThenItsDeletion) {
    auto document = workspace_document();
    const auto contact =
        documents::id::ContactId::from_str("11111111-0000-4000-8000-111111111111").value();
    documents::people::contact::ContactDocument grace;
    grace.first_name = "Grace";
    grace.group = ContactGroup::Guide;
    document.contacts.emplace(contact, grace);
    const domain::workspace::WorkspaceReader reader(document);
    // The index and both profiles must be derived from the same document and after Grace was
    // added, or the individual's profile would not find her.
    const auto index = domain::work_index::WorkspaceWorkIndex::from_document(document);
    const auto tasks = domain::profile::TasksProfile::from_document(document, index, kToday);
    const auto individual = domain::profile::IndividualProfile::from_document(
        document, index, IndividualId::contact(contact), kToday);
    // Must come before the address is taken below, since the profile is optional and dereferencing
    // an empty one is undefined.
    ASSERT_TRUE(individual);
    const auto utc = temporal::timezone::Timezone::utc();
    // Holds the address of the profile inside the optional, so the optional has to stay alive and
    // unchanged until the view is built.
    const workspace_activity::active::TasksScreenSources sources{tasks, utc, nullptr, &*individual};
    model_active::ActiveWorkspace workspace;
    workspace.navigation.screens.push_back(individual_screen(IndividualId::contact(contact)));

    // The extra last argument is what sets this call apart from the table test above. With it the
    // contact's screen has four commands where it had three.
    const auto view =
        active_workspace_view_model(workspace, reader, {}, {}, kToday, Locale::English, &sources);
    ASSERT_EQ(view.screen_commands.size(), 4U);
    // Index 2 lies between "Add action" and the deletion. Grace's lifecycle is never set here, so
    // this also shows that a new contact counts as active and is offered the change to inactive.
    EXPECT_EQ(view.screen_commands[2],
              (Command{"Make inactive", icon::AppIcon::DeactivateContact,
                       CommandAction::DeactivateContact,
                       open_workflow(Open{Open::DeactivateContact{
                           domain_identifiers::ContactIdValue::from(contact)}}),
                       true}));
    EXPECT_EQ(view.screen_commands[3].action, CommandAction::DeleteContact);
    EXPECT_EQ(view.screen_commands[3].event,
              open_workflow(
                  Open{Open::DeleteContact{domain_identifiers::ContactIdValue::from(contact)}}));
}

TEST(ActiveWorkspaceView, TheStackGivesThePathAndTheBacks) {
    auto document = workspace_document();
    const auto contact =
        documents::id::ContactId::from_str("22222222-0000-4000-8000-222222222222").value();
    documents::people::contact::ContactDocument grace;
    grace.group = ContactGroup::Partner;
    document.contacts.emplace(contact, grace);
    const domain::workspace::WorkspaceReader reader(document);
    model_active::ActiveWorkspace workspace;
    // Listed from the bottom of the stack to the top: index 0 is the oldest screen and the last
    // one is on display.
    workspace.navigation.screens = {{screens::Screen::Account{}},
                                    group_screen(ContactGroup::Partner),
                                    individual_screen(IndividualId::contact(contact))};
    const auto back = [](ActiveWorkspaceEvent event, bool enabled) {
        return Command{"Back", icon::AppIcon::Back, CommandAction::Back,
                       active_workspace_root_event(std::move(event)), enabled};
    };

    auto view = active_workspace_view_model(workspace, reader, {}, {}, kToday, Locale::English);
    ASSERT_EQ(view.navigation_path.size(), 3U);
    // An id is made of the position, the kind of screen and, where there is one, the key of what
    // it shows. The leading position keeps two entries apart even if the same screen is on the
    // stack twice.
    EXPECT_EQ(view.navigation_path[0].id, "0:account");
    EXPECT_EQ(view.navigation_path[1].id, "1:group:Partner");
    EXPECT_EQ(view.navigation_path[2].id, "2:contact:22222222-0000-4000-8000-222222222222");
    // The entry at index 1 sends 2, not 1. That is the number of screens up to and including it:
    // returning there keeps entries 0 and 1 and drops the contact above them.
    EXPECT_EQ(view.navigation_path[1].return_to,
              back(ActiveWorkspaceEvent{ActiveWorkspaceEvent::NavigateBackTo{2}}, true));
    EXPECT_EQ(view.screen, view.navigation_path[2].screen);
    // Refers into the current view, so it must not be read once the view is assigned again further
    // down.
    const auto& shown =
        *orvella::get_if<ActiveWorkspaceScreenViewModel::Individual>(&view.screen.value)
             ->individual;
    EXPECT_EQ(shown.id, "22222222-0000-4000-8000-222222222222");
    ASSERT_TRUE(shown.move_group_commands);
    // Four groups less the contact's own. Grace is in Partner, so the list runs from Align
    // straight to Guide, which is why "Move to Guide" stands at index 1.
    ASSERT_EQ(shown.move_group_commands->size(), 3U);
    EXPECT_EQ((*shown.move_group_commands)[0].event,
              active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::MoveContact{
                  domain_identifiers::ContactIdValue::from(contact), ContactGroup::Align}}));
    EXPECT_EQ((*shown.move_group_commands)[1].label, "Move to Guide");
    // Carries no position, unlike the events of the path: it goes one step back from wherever the
    // stack stands.
    EXPECT_EQ(view.navigation_back,
              back(ActiveWorkspaceEvent{ActiveWorkspaceEvent::NavigateBack{}}, true));
    EXPECT_EQ(view.contextual_back, view.navigation_back);

    // An open workflow disables every back and takes the screen's commands away.
    workspace.workflow =
        ::orvella::workspace_activity::workflows::WorkspaceActivityWorkflow::edit_user(reader);
    // The stack is the same as before, so the differences checked below come from the workflow and
    // the locale. Rebuilding in German also covers the translated title and back label.
    view = active_workspace_view_model(workspace, reader, {}, {}, kToday, Locale::German);
    EXPECT_TRUE(view.workflow);
    EXPECT_EQ(view.screen_commands_title, "Kontakt");
    EXPECT_FALSE(view.primary_screen_command);
    EXPECT_TRUE(view.screen_commands.empty());
    // The backs are disabled but still present, and dereferencing them here depends on that. The
    // condition is false only if both are disabled.
    EXPECT_FALSE(view.navigation_back->enabled || view.contextual_back->enabled);
    EXPECT_FALSE(view.navigation_path[0].return_to.enabled);
    EXPECT_EQ(view.navigation_path[0].return_to.label, "Zurück");
}

// Spells out what the helper returns, which the Group row above takes for granted. The disabled
// command still carries its event, with the group in it.
TEST(WorkspaceCommands, AddContactOpensItsWorkflowInTheGivenGroup) {
    const auto command =
        workspace_activity::active::add_contact_command(ContactGroup::Guide, false, Locale::German);
    EXPECT_EQ(command,
              (Command{"Kontakt hinzufügen", icon::AppIcon::AddContact, CommandAction::AddContact,
                       open_workflow(Open{Open::AddContact{ContactGroup::Guide}}), false}));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready
