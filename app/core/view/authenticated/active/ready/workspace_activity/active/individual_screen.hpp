// One person's screen, the user's or a contact's: the name, avatar and group, the profile with
// the upcoming work and the history, the latest journal entries, and the commands that delete,
// activate or deactivate the contact or move it to another group. Fields in wire order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/info_tip/info_tip.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

struct IndividualDetailsScreenViewModel {
    // The contact's identifier; absent on the user's own screen.
    std::optional<std::string> id;
    task_summaries::target::TargetKindViewModel kind =
        task_summaries::target::TargetKindViewModel::User;
    std::string name;
    avatar::AvatarStatusViewModel avatar;
    // The contact's group with the command that opens its screen; absent for the user.
    std::optional<contact_group::ContactGroupViewModel> group;
    std::optional<components::command::Command> open_group;
    // The summary of the group's context; absent while it is blank.
    std::optional<components::info_tip::InfoTipViewModel> group_info;
    profile::ProfileSectionViewModel profile;
    std::string recent_entries_title;
    std::vector<profile::RecentJournalEntryViewModel> recent_journal_entries;
    std::optional<ContactDeleteCommandViewModel> delete_command;
    std::optional<sidebar::ContactLifecycleValue> lifecycle;
    std::optional<ContactLifecycleCommandViewModel> lifecycle_command;
    // One per group other than the contact's own, in group order.
    std::optional<std::vector<components::command::Command>> move_group_commands;
    friend bool operator==(const IndividualDetailsScreenViewModel&,
                           const IndividualDetailsScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         IndividualDetailsScreenViewModel);
