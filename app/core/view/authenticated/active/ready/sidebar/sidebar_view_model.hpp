// The open workspace's sidebar: its title, the tasks tile, the user tile, the add-contact command
// and one tile per contact group. Each record keeps its fields in their wire order; the tiles'
// figures, the status footer, the selection and the contact list join them in that order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/icon.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::view::authenticated::active::ready::sidebar {

using components::command::Command;

struct SidebarTasksSummaryViewModel {
    std::string label;
    icon::AppIcon icon = icon::AppIcon::Tasks;
    color::AppColor color = color::AppColor::Tasks;
    Command open;
    friend bool operator==(const SidebarTasksSummaryViewModel&,
                           const SidebarTasksSummaryViewModel&) = default;
};

struct SidebarUserViewModel {
    std::string label;
    Command open;
    Command edit;
    // Opens the account screen.
    Command account;
    friend bool operator==(const SidebarUserViewModel&, const SidebarUserViewModel&) = default;
};

struct SidebarContactGroupSummaryViewModel {
    contact_group::ContactGroupViewModel group;
    // Labelled with the group's name.
    Command open;
    friend bool operator==(const SidebarContactGroupSummaryViewModel&,
                           const SidebarContactGroupSummaryViewModel&) = default;
};

struct SidebarViewModel {
    std::string title;
    SidebarTasksSummaryViewModel tasks;
    SidebarUserViewModel user;
    // Absent during onboarding.
    std::optional<Command> add_contact;
    // Align, partner, guide, network.
    std::vector<SidebarContactGroupSummaryViewModel> contact_groups;
    friend bool operator==(const SidebarViewModel&, const SidebarViewModel&) = default;
};

// What the sidebar may do at this render.
struct SidebarInteractionState {
    std::optional<Command> add_contact;
    Command account;
    // Every command of the tiles carries it as its enabled flag: true exactly when no workflow
    // is open.
    bool interactive = false;
};

SidebarViewModel sidebar_view_model(const domain::workspace::WorkspaceReader& reader,
                                    SidebarInteractionState interaction,
                                    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::sidebar

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarTasksSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarUserViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactGroupSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarViewModel);
