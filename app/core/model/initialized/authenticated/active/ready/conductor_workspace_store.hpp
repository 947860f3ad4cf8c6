// model::initialized::authenticated::active::ready::ConductorWorkspaceStore: the workspace store
// the ready model lends the workspace activity for one update. Commits run as edit transactions
// on the conductor's document; each fulfilled one is recorded there, so the next flush saves it.
#pragma once

#include "app/core/workspace_activity/store/workspace_store.hpp"
#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

class ConductorWorkspaceStore final : public workspace_activity::WorkspaceStore {
  public:
    ConductorWorkspaceStore(workspace_sync::conductor::WorkspaceConductor& conductor,
                            temporal::date::Date today,
                            const temporal::timezone::Timezone& time_zone)
        : conductor_(conductor), today_(today), time_zone_(time_zone) {}

    temporal::date::Date today() const override { return today_; }
    const temporal::timezone::Timezone& time_zone() const override { return time_zone_; }

  private:
    domain::cache::CachedWorkspaceDocument& open_document() override {
        return conductor_.document().cache_for_edit();
    }
    const domain::cache::CachedWorkspaceDocument& open_document() const override {
        return conductor_.document().cache();
    }
    void record_change() override { conductor_.document().record_edit(); }

    workspace_sync::conductor::WorkspaceConductor& conductor_;
    temporal::date::Date today_;
    const temporal::timezone::Timezone& time_zone_;
};

}  // namespace orvella::model::initialized::authenticated::active::ready
