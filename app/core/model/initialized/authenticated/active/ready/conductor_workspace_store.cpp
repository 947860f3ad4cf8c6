/*
 * Starts an avatar edit for the open workspace: without an unlocked identity it logs a warning and
 * just asks for a render, otherwise the avatar slots get this store, the latest ring file, the
 * identity and the document's session.
 */
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

avatar::AvatarEditStart ConductorWorkspaceStore::update_workspace_avatar(
    workspace_activity::avatar::AvatarEvent edit) {
    const auto identity = encrypted_.unlocked_secrets();
    if (!identity) {
        // Locking closes the open workspace before any further event reaches it.
        ORVELLA_LOG_WARN("model::initialized::authenticated::active::ready",
                         "avatar edit without an unlocked identity");
        return {effects::render<avatar::AvatarEvent>(), std::nullopt};
    }
    // Lending `*this` as the store makes a removal count as an edit of the conductor's document.
    return avatars_.edit({*this, conductor_.ring_sync().ring_file.latest(), *identity,
                          conductor_.document().session_id()},
                         std::move(edit));
}

}  // namespace orvella::model::initialized::authenticated::active::ready
