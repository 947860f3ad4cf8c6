// The commands that move a contact into another group: one for a chosen group, and one for each
// group other than the contact's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::authenticated::active::ready::move_contact_group {

// "Move to <group>": the active workspace's move of `contact` into `destination`.
components::command::Command move_command(const documents::id::ContactId& contact,
                                          documents::people::group::ContactGroup destination,
                                          std::string_view destination_name, bool enabled,
                                          localization::Locale locale);

// The same with its label already made: one label per group serves every contact of a list.
components::command::Command move_command_labelled(
    const documents::id::ContactId& contact, documents::people::group::ContactGroup destination,
    std::string label, bool enabled);

// One move command per group other than `current`, in group order, each named by the group's
// display name.
std::vector<components::command::Command> move_group_commands(
    const documents::id::ContactId& contact, documents::people::group::ContactGroup current,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale, bool enabled);

}  // namespace orvella::view::authenticated::active::ready::move_contact_group
