// model::initialized::authenticated::active::ready::ConductorWorkspaceStore: the workspace store
// the ready model lends the workspace activity for one update. Commits run as edit transactions
// on the conductor's document; each fulfilled one is recorded there, so the next flush saves it.
// Avatar edits start here too: they need the ring, the unlocked identity and the ready model's
// avatar slots.
#pragma once

#include "app/core/model/initialized/authenticated/active/ready/avatar/ready_avatars.hpp"
#include "app/core/model/initialized/encrypted/encrypted_context.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/avatar.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

class ConductorWorkspaceStore : public workspace_activity::WorkspaceStore {
  public:
    ConductorWorkspaceStore(workspace_sync::conductor::WorkspaceConductor& conductor,
                            avatar::ReadyAvatars& avatars,
                            const encrypted::EncryptedContext& encrypted,
                            temporal::date::Date today,
                            const temporal::timezone::Timezone& time_zone)
        : conductor_(conductor),
          avatars_(avatars),
          encrypted_(encrypted),
          today_(today),
          time_zone_(time_zone) {}

    ConductorWorkspaceStore(const ConductorWorkspaceStore&) = default;
    ConductorWorkspaceStore& operator=(const ConductorWorkspaceStore&) = delete;

    temporal::date::Date today() const override { return today_; }
    const temporal::timezone::Timezone& time_zone() const override { return time_zone_; }

    // A removal edits the document at once; a new image goes to the asset worker and its target
    // waits in the avatar slot until the prepared material comes back.
    avatar::AvatarEditStart update_workspace_avatar(workspace_activity::avatar::AvatarEvent edit);

  private:
    domain::cache::CachedWorkspaceDocument& open_document() override {
        return conductor_.document().cache_for_edit();
    }
    const domain::cache::CachedWorkspaceDocument& open_document() const override {
        return conductor_.document().cache();
    }
    void record_change() override { conductor_.document().record_edit(); }

    workspace_sync::conductor::WorkspaceConductor& conductor_;
    avatar::ReadyAvatars& avatars_;
    const encrypted::EncryptedContext& encrypted_;
    temporal::date::Date today_;
    const temporal::timezone::Timezone& time_zone_;
};

}  // namespace orvella::model::initialized::authenticated::active::ready
