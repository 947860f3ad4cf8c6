// The contact half of the sidebar: the group tiles with their member counts, the contact list in
// one section per group, each contact row with its commands, and the filter above the list. Each
// record keeps its fields in wire order; a section holds its rows behind pointers that copies
// share, so a row kept between renders is listed again without copying it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/sidebar_count_view_model/sidebar_count_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::view::authenticated::active::ready::sidebar {

using components::command::Command;
using documents::people::group::ContactGroup;

// One group tile above the contact list.
struct SidebarContactGroupSummaryViewModel {
    contact_group::ContactGroupViewModel group;
    // A short summary of the group's context; absent when it has none.
    std::optional<std::string> help;
    sidebar_count_view_model::SidebarCountViewModel count;
    // Labelled with the group's name.
    Command open;
    move_contact_group::ContactGroupMoveTargetViewModel move_target;
    friend bool operator==(const SidebarContactGroupSummaryViewModel&,
                           const SidebarContactGroupSummaryViewModel&) = default;
};

// One contact row.
struct SidebarContactViewModel {
    std::string id;
    std::string name;
    avatar::AvatarStatusViewModel avatar;
    contact_group::ContactGroupViewModel group;
    ContactLifecycleValue lifecycle;
    Command open;
    Command edit;
    // One per group other than the contact's own, in group order.
    std::vector<Command> move_group_commands;
    // Absent when no lifecycle capability is known for the contact.
    std::optional<workspace_activity::active::ContactLifecycleCommandViewModel> lifecycle_command;
    friend bool operator==(const SidebarContactViewModel&,
                           const SidebarContactViewModel&) = default;
};

// The rows of one group, in the order of the filtered list; never empty when built.
struct SidebarContactSectionViewModel {
    contact_group::ContactGroupViewModel group;
    std::optional<std::string> help;
    std::vector<wire::Shared<SidebarContactViewModel>> contacts;
    move_contact_group::ContactGroupMoveTargetViewModel move_target;
    friend bool operator==(const SidebarContactSectionViewModel&,
                           const SidebarContactSectionViewModel&) = default;
};

struct SidebarContactGroupFilterChoiceViewModel {
    std::string label;
    bool selected = false;
    // Absent for the all-groups choice.
    std::optional<ContactGroup> group;
    wire::Boxed<model::Event> select;
    friend bool operator==(const SidebarContactGroupFilterChoiceViewModel&,
                           const SidebarContactGroupFilterChoiceViewModel&) = default;
};

struct SidebarContactLifecycleFilterChoiceViewModel {
    std::string label;
    bool selected = false;
    ContactLifecycleFilterViewModel value = ContactLifecycleFilterViewModel::Active;
    wire::Boxed<model::Event> select;
    friend bool operator==(const SidebarContactLifecycleFilterChoiceViewModel&,
                           const SidebarContactLifecycleFilterChoiceViewModel&) = default;
};

struct SidebarContactsFilterViewModel {
    std::string label;
    std::string group_label;
    // All groups first, then align, partner, guide, network.
    std::vector<SidebarContactGroupFilterChoiceViewModel> group_choices;
    std::string lifecycle_label;
    // Active, inactive, all.
    std::vector<SidebarContactLifecycleFilterChoiceViewModel> lifecycle_choices;
    components::text::TextInputViewModel search;
    friend bool operator==(const SidebarContactsFilterViewModel&,
                           const SidebarContactsFilterViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::sidebar

ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactGroupSummaryViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::SidebarContactViewModel);
ORVELLA_WIRE_SHARED_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactSectionViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactGroupFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::sidebar::
                         SidebarContactLifecycleFilterChoiceViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::sidebar::SidebarContactsFilterViewModel);
