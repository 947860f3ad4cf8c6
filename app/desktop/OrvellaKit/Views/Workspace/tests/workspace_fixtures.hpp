// What the workspace frame's tests share: commands told apart by the group they open, screens and
// navigation entries, and the ready workspace around an activity.
#pragma once

#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/account/account_screen.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/workspace_models.hpp"

namespace orvella::kit::workspace::testing {

using documents::people::group::ContactGroup;
using view::components::command::CommandAction;

// A command whose event opens `group`, so each group gives a command of its own.
inline Command opens(ContactGroup group, std::string label = "Open", bool enabled = true,
                     CommandAction action = CommandAction::NavigateGroup) {
    using ::orvella::workspace_activity::screens::WorkspaceDestination;
    // The icon is Align whatever the group, so it does not tell commands apart. The group travels
    // in the destination; label, action and enabled state vary independently of it.
    return active_models::select_root_command(
        std::move(label), view::icon::AppIcon::Align, action,
        WorkspaceDestination{WorkspaceDestination::Group{group}}, enabled);
}

inline WorkspaceScreenModel tasks_screen(std::string title) {
    // Only the title is set. The details section and the rest keep their defaults, so a test that
    // needs a task in the pane has to fill it in itself.
    ready_models::task_summaries::screen::TasksViewModel tasks;
    tasks.title = std::move(title);
    return {WorkspaceScreenModel::TaskSummaries{std::move(tasks)}};
}

inline WorkspaceScreenModel group_screen(ContactGroup group, std::string name) {
    // The group's kind and name are enough for a screen to be recognised in a path; its content
    // and contact count stay at their defaults.
    active_models::GroupScreenViewModel screen;
    screen.group.group = group;
    screen.group.name = std::move(name);
    return {WorkspaceScreenModel::Group{std::move(screen)}};
}

// This device and one other, the account's actions and its danger area.
inline view::authenticated::account_status::AccountScreenViewModel account_model() {
    using account::testing::command;
    // The values are matched to the model's members by position, and the leading ones are all
    // strings, so swapping two of them still compiles and merely puts the wrong text in place.
    // Keep the order in step with the model's declaration. Of the two devices, just the laptop
    // carries a command to revoke it, and the two empty optionals leave those account actions out.
    return {"Account",
            "Devices",
            "This device",
            "Other devices",
            "None",
            "Cancel",
            "Platform",
            "Status",
            "Last seen",
            {"d0", "Workstation", view::icon::AppIcon::Device, "Linux", "Active"},
            {{"d1", "Laptop", view::icon::AppIcon::Device, "Linux", "Active", "Today", "Remove?",
              command("Remove", CommandAction::RevokeDevice)}},
            {"Account", command("Lock", CommandAction::LockWorkspace), std::nullopt, std::nullopt,
             command("Log Out", CommandAction::Logout)},
            {"Danger", "Deleting removes everything.", "Danger zone",
             command("Delete Account", CommandAction::DeleteAccount)}};
}

inline WorkspaceScreenModel account_screen() {
    return {WorkspaceScreenModel::Account{account_model()}};
}

inline NavigationEntryModel entry(std::string id, WorkspaceScreenModel screen, Command return_to) {
    // `return_to` is the command that leads back to this entry, so it should open what `screen`
    // shows or, as for the root of `root_a_b`, at least differ from the other entries' commands.
    return {std::move(id), std::move(screen), std::move(return_to)};
}

// The active workspace showing the path's top screen (or `screen` with no path).
// Root, a and b, each returning by a command of its own; `a_enabled` for a's.
inline std::vector<NavigationEntryModel> root_a_b(bool a_enabled = true) {
    // Each identifier starts with the entry's position in the path, 0 to 2. The commands open
    // Align, Partner and Guide in that order, so the event that was sent tells which entry was
    // chosen. `a_enabled` reaches the middle entry alone; the other two are enabled by default.
    return {entry("0:tasks", tasks_screen("Tasks"), opens(ContactGroup::Align, "Tasks")),
            entry("1:group:partner", group_screen(ContactGroup::Partner, "Partners"),
                  opens(ContactGroup::Partner, "Partners", a_enabled)),
            entry("2:group:guide", group_screen(ContactGroup::Guide, "Guides"),
                  opens(ContactGroup::Guide, "Guides"))};
}

inline ActiveWorkspaceModel active_workspace(std::vector<NavigationEntryModel> path,
                                             WorkspaceScreenModel screen = tasks_screen("Tasks")) {
    ActiveWorkspaceModel model;
    // The top screen has to be copied before the path is moved on the next line, since nothing can
    // be relied on in the path after that. With `root_a_b()` the screen is "Guides" and the path
    // keeps its three entries; `screen` is then ignored, and counts only when the path is empty.
    model.screen = path.empty() ? std::move(screen) : path.back().screen;
    model.navigation_path = std::move(path);
    return model;
}

inline ready_models::ReadyWorkspaceViewModel ready_workspace(
    WorkspaceActivityModel activity,
    std::optional<ready_models::ReadyActiveWorkflowViewModel> workflow = std::nullopt) {
    ready_models::ReadyWorkspaceViewModel workspace;
    auto& sidebar = workspace.sidebar;
    sidebar.title = "Workspace";
    // This command, the three for the user and the one that adds a contact all have Align as their
    // destination, the same as the Align group's own. They differ in label and action, so a test
    // that compares destinations alone cannot tell them apart.
    sidebar.tasks.open = opens(ContactGroup::Align, "Tasks", true, CommandAction::NavigateTasks);
    sidebar.user.open = opens(ContactGroup::Align, "Me", true, CommandAction::NavigateUser);
    sidebar.user.edit = opens(ContactGroup::Align, "Edit Profile…", true, CommandAction::EditUser);
    sidebar.user.account =
        opens(ContactGroup::Align, "Manage Account", true, CommandAction::ManageAccount);
    // The groups enter the sidebar in this order, and each name serves both as the group's name
    // and as its command's label. A group's command keeps the default action, NavigateGroup.
    for (const auto& [group, name] :
         {std::pair{ContactGroup::Align, "Align"}, std::pair{ContactGroup::Partner, "Partners"},
          std::pair{ContactGroup::Guide, "Guides"}, std::pair{ContactGroup::Network, "Network"}}) {
        sidebar.contact_groups.push_back(
            {{group, name, std::nullopt}, std::nullopt, {}, opens(group, name), {}});
    }
    sidebar.add_contact =
        opens(ContactGroup::Align, "Add Contact", true, CommandAction::AddContact);
    // Both arguments are taken by value and moved in. Leaving the workflow out gives a workspace
    // with none running.
    workspace.activity = std::move(activity);
    workspace.workflow = std::move(workflow);
    return workspace;
}

inline WorkspaceActivityModel active_activity(ActiveWorkspaceModel model) {
    // Wrapped this way, a model can go straight into `ready_workspace`, as in
    // `ready_workspace(active_activity(active_workspace(root_a_b())))`.
    return {WorkspaceActivityModel::Active{std::move(model)}};
}

}  // namespace orvella::kit::workspace::testing
