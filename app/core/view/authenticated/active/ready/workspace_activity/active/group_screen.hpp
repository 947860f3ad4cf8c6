// One group's screen: its name and how many active people it holds, then either its profile with
// a row per active member (sentiment trend, open and move commands) or, with no active member,
// its context and an invitation to add someone; and the target that takes a dragged contact.
// Fields in wire order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/profile/profile_view_model.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

namespace group_empty_state_view_model {

// Takes the place of the member rows: a message, and the command that acts on it. Of the types in
// this header, just the Empty case holds one.
struct GroupEmptyStateViewModel {
    std::string message;
    // "Add Someone": a new contact in this group.
    components::command::Command add_contact;
    // Compares field by field, so a field added later joins the comparison by itself. Its type
    // needs an equality operator too, or this one is deleted.
    friend bool operator==(const GroupEmptyStateViewModel&,
                           const GroupEmptyStateViewModel&) = default;
};

}  // namespace group_empty_state_view_model

struct GroupScreenContactViewModel {
    std::string id;
    std::string name;
    avatar::AvatarStatusViewModel avatar;
    profile::SentimentTrendViewModel sentiment_trend;
    std::string accessibility_label;
    components::command::Command open;
    // A plain list, so a row with no group to move to has an empty vector. The person's own screen
    // wraps the same kind of list in an optional, absent for the user.
    std::vector<components::command::Command> move_group_commands;
    friend bool operator==(const GroupScreenContactViewModel&,
                           const GroupScreenContactViewModel&) = default;
};

namespace group_screen_content_view_model {

// Holds one of the two cases at a time, so member rows and the invitation to add someone cannot
// appear together.
struct GroupScreenContentViewModel {
    // Carries the group's context alone, since the full profile section belongs to the populated
    // case.
    struct Empty {
        wire::Boxed<profile::ContextViewModel> context;
        wire::Boxed<group_empty_state_view_model::GroupEmptyStateViewModel> empty_state;
        friend bool operator==(const Empty&, const Empty&) = default;
    };
    struct Populated {
        wire::Boxed<profile::ProfileSectionViewModel> profile;
        std::string contacts_label;
        // The type itself accepts an empty list. Whoever fills it keeps the rule that a group with
        // no active member is sent as Empty.
        std::vector<GroupScreenContactViewModel> contacts;
        friend bool operator==(const Populated&, const Populated&) = default;
    };
    Variant<Empty, Populated> value;
    friend bool operator==(const GroupScreenContentViewModel&,
                           const GroupScreenContentViewModel&) = default;
};

}  // namespace group_screen_content_view_model

struct GroupScreenViewModel {
    contact_group::ContactGroupViewModel group;
    // Starts at 0, which is also the count that goes with Empty content, as that case means no
    // active member.
    std::uint64_t contact_count = 0;
    std::string contact_count_label;
    group_screen_content_view_model::GroupScreenContentViewModel content;
    // Kept outside the content variant, so a contact can be dropped on a group with no active
    // member as well as on a populated one.
    move_contact_group::ContactGroupMoveTargetViewModel move_target;
    friend bool operator==(const GroupScreenViewModel&, const GroupScreenViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

// The case names stand in the same order as the alternatives of Variant<Empty, Populated>, and the
// 2 is their number. A third alternative needs a change here too.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         group_screen_content_view_model::GroupScreenContentViewModel,
                     "GroupScreenContentViewModel", 2, empty, populated);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         group_empty_state_view_model::GroupEmptyStateViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         GroupScreenContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         group_screen_content_view_model::GroupScreenContentViewModel);
ORVELLA_WIRE_DECLARE(
    orvella::view::authenticated::active::ready::workspace_activity::active::GroupScreenViewModel);
// The three boxed declarations match the three types that Empty and Populated hold through
// wire::Boxed; the contact rows sit directly in a vector and have none.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               profile::ContextViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               group_empty_state_view_model::GroupEmptyStateViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               profile::ProfileSectionViewModel);
