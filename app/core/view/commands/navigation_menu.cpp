/*
 * Turns the sidebar and the open document's contacts into commands that each select a workspace
 * root. navigation_menu reads the enabled flag off the sidebar once and hands that one value to
 * the tasks, group, user and contact builders, so these items cannot disagree within a render.
 * Contacts go through ContactNavigationMemo, either the one belonging to the cached document or a
 * temporary one. Back is copied from the workspace and does not take the flag.
 */
#include "app/core/view/commands/navigation_menu.hpp"

#include <utility>

#include "app/core/domain/cache/cached_document.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/commands/contact_navigation_memo.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::commands {

namespace {

namespace ready = authenticated::active::ready;
using components::command::CommandAction;
using ready::workspace_activity::active::select_root_command;
using workspace_activity::screens::IndividualScreenSelection;
using workspace_activity::screens::WorkspaceDestination;

// Label and selection are taken by value and moved on into the command and its destination. The
// Account icon is fixed here, so callers choose just the action and the target.
Command individual(std::string label, CommandAction action, IndividualScreenSelection selection,
                   bool enabled) {
    return select_root_command(
        std::move(label), icon::AppIcon::Account, action,
        WorkspaceDestination{WorkspaceDestination::Individual{std::move(selection)}}, enabled);
}

}  // namespace

// An absent command and a present but disabled one both give false. The presence test has to come
// first, since it guards the dereference.
bool navigation_enabled(const ready::sidebar::SidebarViewModel& sidebar) {
    return sidebar.add_contact.has_value() && sidebar.add_contact->enabled;
}

std::vector<Command> navigation_commands(const ready::sidebar::SidebarViewModel& sidebar,
                                         bool enabled) {
    std::vector<Command> groups;
    groups.reserve(sidebar.contact_groups.size());
    for (const auto& tile : sidebar.contact_groups) {
        groups.push_back(select_root_command(
            tile.group.name, tile.group.icon, CommandAction::NavigateGroup,
            WorkspaceDestination{WorkspaceDestination::Group{tile.group.group}}, enabled));
    }
    return groups;
}

SharedCommands contact_navigation_commands(const domain::workspace::WorkspaceReader* reader,
                                           bool enabled) {
    if (reader == nullptr) {
        return {};
    }
    // With a cached document the memo lives beside it, and the contact revisions let it take up
    // edits since the last render instead of comparing every contact.
    if (const auto* open = reader->cached(); open != nullptr) {
        return ContactNavigationMemo::of(*open)->commands(reader->document().contacts,
                                                          &open->contact_revisions(), enabled);
    }
    // A reader over a plain document has no place to keep items, so this memo lasts for one call
    // and every item is built anew.
    return ContactNavigationMemo().commands(reader->document().contacts, nullptr, enabled);
}

NavigationCommandsViewModel navigation_menu(
    const ready::sidebar::SidebarViewModel& sidebar,
    const ready::workspace_activity::active::ActiveWorkspaceViewModel& workspace,
    const domain::workspace::WorkspaceReader* reader, std::string_view locale) {
    const bool enabled = navigation_enabled(sidebar);
    // The values follow the field order of the view model. A contextual back wins over the
    // navigation back, which is used when no contextual one is set.
    return {std::string(common_strings::catalog::translate("commands.navigation.title", locale)),
            workspace.contextual_back ? workspace.contextual_back : workspace.navigation_back,
            select_root_command(sidebar.tasks.label, sidebar.tasks.icon,
                                CommandAction::NavigateTasks, ready::default_tasks_root(), enabled),
            navigation_commands(sidebar, enabled),
            individual(sidebar.user.label, CommandAction::NavigateUser,
                       IndividualScreenSelection{IndividualScreenSelection::User{}}, enabled),
            std::string(common_strings::catalog::translate("commands.navigation.contacts", locale)),
            contact_navigation_commands(reader, enabled)};
}

}  // namespace orvella::view::commands
