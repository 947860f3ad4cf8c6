// The filter above the sidebar's contact list: the group choices, the lifecycle choices and the
// search field, each choice carrying the event that picks it.
#pragma once

#include <vector>

#include "app/core/forms/text/content.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_list.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::activity {
struct SidebarContactsFilter;
}  // namespace orvella::workspace_activity::activity

namespace orvella::view::authenticated::active::ready::sidebar {

// All groups, then align, partner, guide, network, named by their display names.
std::vector<SidebarContactGroupFilterChoiceViewModel> sidebar_contact_group_filter_choices(
    const ::orvella::workspace_activity::activity::SidebarContactsFilter& filter,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

// Active, inactive, all.
std::vector<SidebarContactLifecycleFilterChoiceViewModel> sidebar_contact_lifecycle_filter_choices(
    const ::orvella::workspace_activity::activity::SidebarContactsFilter& filter,
    localization::Locale locale);

// The choices with their headings, and the search field showing `search` as typed.
SidebarContactsFilterViewModel sidebar_contacts_filter_view_model(
    const ::orvella::workspace_activity::activity::SidebarContactsFilter& filter,
    const forms::forms::text::content::TextContent& search,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::sidebar
