/*
 * Builds a navigation command whose event carries the whole tasks destination, so running it needs
 * nothing more from the profile screen. The destination starts as a plain list for the scope and
 * status, gains a selection when an entry is given, and is then wrapped layer by layer into a
 * workspace navigation and a root event.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/tasks_link.hpp"

#include <utility>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile {

namespace screens = ::orvella::workspace_activity::screens;

components::command::Command tasks_link_command(std::string label,
                                                std::optional<icon::AppIcon> icon,
                                                const screens::tasks::PeopleScope& scope,
                                                screens::tasks::TasksFilter status,
                                                const documents::id::EntryId* selected_entry) {
    using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;
    // Owner is set to all explicitly, so the link lists tasks whoever owns them. The two empty
    // optionals leave the list without dates.
    auto destination = screens::tasks::TasksDestination::for_list(
        scope, status, screens::tasks::OwnerScope::All, std::nullopt, std::nullopt);
    // A null entry, the default argument, leaves the list with nothing selected. Otherwise the
    // selection holds exactly one entry.
    if (selected_entry != nullptr) {
        destination = std::move(destination)
                          .with_selection({screens::tasks::TasksSelection::Entry{
                              domain_identifiers::EntryIdValue::from(*selected_entry)}});
    }
    return {std::move(label), icon, components::command::CommandAction::NavigateTasks,
            active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::Navigate{
                {screens::WorkspaceDestination::Tasks{std::move(destination)}}}}),
            true};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active::profile
