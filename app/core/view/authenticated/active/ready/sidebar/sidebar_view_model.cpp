#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_commands.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

namespace {

using components::catalog_text;
using components::command::CommandAction;
using documents::people::group::ContactGroup;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
using ::orvella::workspace_activity::active::ActiveWorkspaceWorkflowOpen;
using ::orvella::workspace_activity::screens::IndividualScreenSelection;
using ::orvella::workspace_activity::screens::WorkspaceDestination;

SidebarTasksSummaryViewModel tasks_tile(bool interactive, localization::Locale locale) {
    return {catalog_text("active.sidebar.tasks", locale), icon::AppIcon::Tasks,
            color::AppColor::Tasks, sidebar_count_view_model::SidebarCountViewModel::due_tasks(0),
            workspace_activity::active::select_root_command(
                catalog_text("active.sidebar.tasks", locale), icon::AppIcon::Tasks,
                CommandAction::NavigateTasks, default_tasks_root(), interactive)};
}

SidebarUserViewModel user_tile(Command account, bool interactive, localization::Locale locale) {
    return {
        catalog_text("active.sidebar.user", locale),
        {},
        {},
        workspace_activity::active::select_root_command(
            catalog_text("active.sidebar.user", locale), icon::AppIcon::Account,
            CommandAction::NavigateUser,
            WorkspaceDestination{WorkspaceDestination::Individual{
                IndividualScreenSelection{IndividualScreenSelection::User{}}}},
            interactive),
        Command{catalog_text("active.user.edit_title", locale), icon::AppIcon::Edit,
                CommandAction::EditUser,
                active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::OpenWorkflow{
                    ActiveWorkspaceWorkflowOpen{ActiveWorkspaceWorkflowOpen::EditUser{}}}}),
                interactive},
        std::move(account)};
}

SidebarContactGroupSummaryViewModel group_tile(const domain::workspace::WorkspaceReader& reader,
                                               ContactGroup group, bool interactive,
                                               localization::Locale locale) {
    auto look = contact_group::contact_group_view_model(
        group, domain::workspace::group_name(reader.document(), group), locale);
    auto open = workspace_activity::active::select_root_command(
        look.name, look.icon, CommandAction::NavigateGroup,
        WorkspaceDestination{WorkspaceDestination::Group{group}}, interactive);
    return {std::move(look),
            std::nullopt,
            sidebar_count_view_model::SidebarCountViewModel::group_members(0, locale),
            std::move(open),
            {}};
}

}  // namespace

SidebarViewModel sidebar_view_model(const domain::workspace::WorkspaceReader& reader,
                                    SidebarInteractionState interaction,
                                    localization::Locale locale) {
    const bool interactive = interaction.interactive;
    SidebarViewModel sidebar{catalog_text("active.sidebar.title", locale),
                             tasks_tile(interactive, locale),
                             user_tile(std::move(interaction.account), interactive, locale),
                             {},
                             std::move(interaction.add_contact),
                             {},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {}};
    for (const auto group :
         {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide, ContactGroup::Network}) {
        sidebar.contact_groups.push_back(group_tile(reader, group, interactive, locale));
    }
    return sidebar;
}

}  // namespace orvella::view::authenticated::active::ready::sidebar
