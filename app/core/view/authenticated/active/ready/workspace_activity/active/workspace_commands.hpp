// Commands of the active workspace that more than one view offers: adding a contact (the sidebar,
// a group screen and the menu bar).
#pragma once

#include <optional>

#include "app/core/documents/people/group.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// Opens the add-contact workflow; the new contact's form starts in `group` when one is given.
components::command::Command add_contact_command(
    std::optional<documents::people::group::ContactGroup> group, bool enabled,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
