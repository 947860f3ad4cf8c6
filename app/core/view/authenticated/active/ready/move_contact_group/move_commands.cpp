/*
 * Builds the commands that move a contact to another group. move_group_commands goes through the
 * groups, move_command words the label from the destination's name, and move_command_labelled
 * assembles the command. The event to send is built in advance and stored in the command, so
 * nothing moves while the list is made.
 */
#include "app/core/view/authenticated/active/ready/move_contact_group/move_commands.hpp"

#include <utility>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"

namespace orvella::view::authenticated::active::ready::move_contact_group {

using documents::people::group::ContactGroup;
using ::orvella::workspace_activity::active::ActiveWorkspaceEvent;

// For callers with their own wording; the label is taken by value and moved into the command.
components::command::Command move_command_labelled(const documents::id::ContactId& contact,
                                                   ContactGroup destination, std::string label,
                                                   bool enabled) {
    return {std::move(label), icon::AppIcon::Move,
            components::command::CommandAction::MoveContactGroup,
            active_workspace_root_event(ActiveWorkspaceEvent{ActiveWorkspaceEvent::MoveContact{
                domain_identifiers::ContactIdValue::from(contact), destination}}),
            enabled};
}

components::command::Command move_command(const documents::id::ContactId& contact,
                                          ContactGroup destination,
                                          std::string_view destination_name, bool enabled,
                                          localization::Locale locale) {
    return move_command_labelled(contact, destination,
                                 move_contact_group_label(destination_name, locale), enabled);
}

std::vector<components::command::Command> move_group_commands(
    const documents::id::ContactId& contact, ContactGroup current,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale, bool enabled) {
    std::vector<components::command::Command> commands;
    // Four groups less the current one leaves three: a contact in Partner gets Align, Guide and
    // Network, in that order. The number is just a capacity, so the vector would still grow if
    // none were skipped.
    commands.reserve(3);
    for (const auto group :
         {ContactGroup::Align, ContactGroup::Partner, ContactGroup::Guide, ContactGroup::Network}) {
        if (group != current) {
            // The name is read from the document on each call, so a list built earlier keeps the
            // old name after a change. A false enabled still lists the moves, with that flag set
            // on all of them.
            commands.push_back(move_command(
                contact, group,
                contact_group::group_display_name(
                    group, domain::workspace::group_name(reader.document(), group), locale),
                enabled, locale));
        }
    }
    return commands;
}

}  // namespace orvella::view::authenticated::active::ready::move_contact_group
