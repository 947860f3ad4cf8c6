// The short names the sidebar's views use for the core's sidebar view models.
#pragma once

#include "app/core/view/authenticated/active/ready/sidebar/sidebar_view_model.hpp"
#include "lib/wire/shared.hpp"

namespace orvella::kit::sidebar {

namespace models = view::authenticated::active::ready::sidebar;

using SidebarModel = models::SidebarViewModel;
using SelectionModel = models::SidebarSelectionViewModel;
using ContactModel = models::SidebarContactViewModel;
using SharedContactModel = wire::Shared<ContactModel>;
using SectionModel = models::SidebarContactSectionViewModel;
using GroupSummaryModel = models::SidebarContactGroupSummaryViewModel;
using StatusModel = models::SidebarStatusViewModel;
using FilterModel = models::SidebarContactsFilterViewModel;
using CountModel =
    view::authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel;
using AvatarModel = view::authenticated::active::ready::avatar::AvatarStatusViewModel;
using GroupModel = view::authenticated::active::ready::contact_group::ContactGroupViewModel;
using PaginationModel =
    view::authenticated::active::ready::task_summaries::filter::ListPaginationViewModel;
using documents::people::group::ContactGroup;
using view::components::command::Command;

}  // namespace orvella::kit::sidebar
