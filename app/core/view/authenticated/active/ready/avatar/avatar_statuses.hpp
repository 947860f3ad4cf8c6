// The avatar status of the user and of every contact of the workspace profile, worked out once
// per render and lent to the builders that show people.
#pragma once

#include <map>

#include "app/core/documents/id.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar.hpp"

namespace orvella::domain::profile {
struct IndividualSummary;
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::model::initialized::authenticated::active::ready {
class ReadyActiveModel;
}  // namespace orvella::model::initialized::authenticated::active::ready

namespace orvella::view::authenticated::active::ready::avatar {

struct WorkspaceAvatarStatuses {
    AvatarStatusViewModel user;
    // Only contacts with an avatar: every other contact's status is `none`.
    std::map<documents::id::ContactId, AvatarStatusViewModel> contacts;

    const AvatarStatusViewModel& contact(const documents::id::ContactId& id) const;
    friend bool operator==(const WorkspaceAvatarStatuses&,
                           const WorkspaceAvatarStatuses&) = default;

    static WorkspaceAvatarStatuses from_ready(
        const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
        const domain::profile::WorkspaceProfile& profile);
};

// `none` without an avatar; otherwise where the ready model can draw it from.
AvatarStatusViewModel avatar_status(
    const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
    const domain::profile::IndividualSummary& summary);

}  // namespace orvella::view::authenticated::active::ready::avatar
