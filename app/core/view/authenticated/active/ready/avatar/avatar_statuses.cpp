/*
 * Works out the avatar status of the user and of each contact in a profile from the assets of the
 * ready workspace, and keeps the results for lookup. The map holds only contacts that have an
 * avatar; asking for another one gives the status for no avatar, so a missing entry is a normal
 * answer.
 */
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"

#include "app/core/domain/profile/people.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::view::authenticated::active::ready::avatar {

namespace {

using RenderSource = workspace_sync::conductor::assets::RenderSource;

// One shared object, because `contact` returns a reference and needs something that outlives the
// call when the id is not in the map.
const AvatarStatusViewModel& no_avatar() {
    static const AvatarStatusViewModel none{AvatarStatusViewModel::None{}};
    return none;
}

}  // namespace

AvatarStatusViewModel avatar_status(
    const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
    const domain::profile::IndividualSummary& summary) {
    // The dereference in the visit below relies on this check.
    if (!summary.avatar) {
        return no_avatar();
    }
    return orvella::visit(
        orvella::Overloaded{[](const RenderSource::Local& local) {
                                return AvatarStatusViewModel{AvatarStatusViewModel::Ready{
                                    AvatarContentViewModel{local.path}}};
                            },
                            [](const RenderSource::AwaitingDownload&) {
                                return AvatarStatusViewModel{AvatarStatusViewModel::Hydrating{}};
                            },
                            [](const RenderSource::Unavailable&) {
                                return AvatarStatusViewModel{AvatarStatusViewModel::Unavailable{}};
                            }},
        ready.resolve_renderable_asset_source(*summary.avatar).value);
}

// The reference may point into `contacts`, so it must not be kept after that entry is erased or
// this object is gone.
const AvatarStatusViewModel& WorkspaceAvatarStatuses::contact(
    const documents::id::ContactId& id) const {
    const auto found = contacts.find(id);
    return found == contacts.end() ? no_avatar() : found->second;
}

WorkspaceAvatarStatuses WorkspaceAvatarStatuses::from_ready(
    const model::initialized::authenticated::active::ready::ReadyActiveModel& ready,
    const domain::profile::WorkspaceProfile& profile) {
    WorkspaceAvatarStatuses statuses{avatar_status(ready, profile.user), {}};
    for (const auto& summary : profile.contacts) {
        const auto* contact = orvella::get_if<documents::people::individual::IndividualId::Contact>(
            &summary.individual_id.value);
        // The map is keyed by contact id, so a summary with another kind of id has no place in it.
        if (contact == nullptr) {
            continue;
        }
        if (summary.avatar) {
            statuses.contacts.insert_or_assign(contact->id, avatar_status(ready, summary));
        } else {
            // Lets the last summary win when a contact occurs twice: one with an avatar followed
            // by one without leaves no entry, where skipping the erase would keep the earlier
            // status.
            statuses.contacts.erase(contact->id);
        }
    }
    return statuses;
}

}  // namespace orvella::view::authenticated::active::ready::avatar
