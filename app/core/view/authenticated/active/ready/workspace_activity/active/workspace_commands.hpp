// Commands of the active workspace that more than one view offers: adding a contact (the sidebar,
// a group screen and the menu bar) and going to a screen as the new root (the sidebar's tiles and
// the navigation menu).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/people/group.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/components/command.hpp"

namespace orvella::workspace_activity::screens {
struct WorkspaceDestination;
}  // namespace orvella::workspace_activity::screens

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// Opens the add-contact workflow; the new contact's form starts in `group` when one is given.
components::command::Command add_contact_command(
    std::optional<documents::people::group::ContactGroup> group, bool enabled,
    localization::Locale locale);

// The first and last names, each trimmed, joined by one space; no stray space when one is
// missing, and empty when both are.
std::string contact_name(std::string_view first_name, std::string_view last_name);

// An empty name shows as "Unknown contact" for a contact and "You" for the user.
std::string target_name_or_fallback(task_summaries::target::TargetKindViewModel kind,
                                    std::string name, localization::Locale locale);

// Selects `destination` as the root of the navigation stack.
components::command::Command select_root_command(
    std::string label, icon::AppIcon icon, components::command::CommandAction action,
    ::orvella::workspace_activity::screens::WorkspaceDestination destination, bool enabled);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
