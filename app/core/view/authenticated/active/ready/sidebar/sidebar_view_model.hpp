// The open workspace's sidebar: its title, the tasks tile, the user tile, the status footer, the
// add-contact command, the entry shown as selected, one tile per contact group and the filtered,
// paged contact list. Each record keeps its fields in their wire order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_contact_list.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/sidebar_status.hpp"
#include "app/core/view/authenticated/active/ready/sidebar_count_view_model/sidebar_count_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/filter/list_pagination.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/icon.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::sidebar {

using components::command::Command;

struct SidebarTasksSummaryViewModel {
    std::string label;
    icon::AppIcon icon = icon::AppIcon::Tasks;
    color::AppColor color = color::AppColor::Tasks;
    // The due tasks, zero included.
    sidebar_count_view_model::SidebarCountViewModel count;
    Command open;
    friend bool operator==(const SidebarTasksSummaryViewModel&,
                           const SidebarTasksSummaryViewModel&) = default;
};

struct SidebarUserViewModel {
    std::string label;
    std::string name;
    avatar::AvatarStatusViewModel avatar;
    Command open;
    Command edit;
    // Opens the account screen.
    Command account;
    friend bool operator==(const SidebarUserViewModel&, const SidebarUserViewModel&) = default;
};

// The entry shown as selected.
struct SidebarSelectionViewModel {
    struct Account {
        friend bool operator==(const Account&, const Account&) = default;
    };
    struct Tasks {
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct User {
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        std::string id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    struct Group {
        ContactGroup group = ContactGroup::Align;
        friend bool operator==(const Group&, const Group&) = default;
    };
    Variant<Account, Tasks, User, Contact, Group> value;
    friend bool operator==(const SidebarSelectionViewModel&,
                           const SidebarSelectionViewModel&) = default;
};

struct SidebarViewModel {
    std::string title;
    SidebarTasksSummaryViewModel tasks;
    SidebarUserViewModel user;
    SidebarStatusViewModel status;
    // Absent during onboarding.
    std::optional<Command> add_contact;
    // Absent when nothing is selected, and always during onboarding.
    std::optional<SidebarSelectionViewModel> selection;
    // Align, partner, guide, network.
    std::vector<SidebarContactGroupSummaryViewModel> contact_groups;
    std::string contacts_label;
    // Only groups with a contact on the page, in group order.
    std::vector<SidebarContactSectionViewModel> contact_sections;
    SidebarContactsFilterViewModel contact_filter;
    std::string photo_label;
    task_summaries::filter::ListPaginationViewModel contact_pagination;
    friend bool operator==(const SidebarViewModel&, const SidebarViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::sidebar

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarTasksSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarUserViewModel);
ORVELLA_WIRE_VARIANT(
    orvella::view::authenticated::active::ready::sidebar::SidebarSelectionViewModel,
    "SidebarSelectionViewModel", 5, account, tasks, user, contact, group);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarSelectionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarViewModel);
