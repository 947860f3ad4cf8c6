// Dragging a contact onto another group: every group that takes dropped contacts is a target,
// and while a contact is over it the target holds that contact with the command a drop sends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/documents/people/group.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::view::authenticated::active::ready::move_contact_group {

struct ContactGroupMoveCandidateViewModel {
    // Lower-case hyphenated UUID text.
    std::string contact_id;
    bool can_move = false;
    components::command::Command move_contact;
    friend bool operator==(const ContactGroupMoveCandidateViewModel&,
                           const ContactGroupMoveCandidateViewModel&) = default;
};

struct ContactGroupMoveTargetViewModel {
    documents::people::group::ContactGroup destination =
        documents::people::group::ContactGroup::Align;
    bool enabled = false;
    std::optional<ContactGroupMoveCandidateViewModel> candidate;
    // Sent when the dragged contact leaves the target, so the core drops the candidate.
    wire::Boxed<model::Event> clear_candidate;
    friend bool operator==(const ContactGroupMoveTargetViewModel&,
                           const ContactGroupMoveTargetViewModel&) = default;
};

// "Move to <group>", for the group whose display name is `group_name`.
std::string move_contact_group_label(std::string_view group_name, localization::Locale locale);

// "Move to <group>" with the move icon and role; `event` moves the contact into the group whose
// display name is `group_name`.
components::command::Command move_contact_group_command(std::string_view group_name,
                                                        localization::Locale locale,
                                                        wire::Boxed<model::Event> event,
                                                        bool enabled);

}  // namespace orvella::view::authenticated::active::ready::move_contact_group

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::move_contact_group::
                         ContactGroupMoveTargetViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::move_contact_group::
                         ContactGroupMoveCandidateViewModel);
