// model::initialized::authenticated::active::ready::IntegrationConductorStore: the store the
// integration service is given for one request. It commits exactly as the activity's store does,
// and tells the service what it checks before certain commands: the user-interface locale and
// whether the onboarding screens hold edits a command would overwrite.
#pragma once

#include "app/core/localization/locale.hpp"
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

class IntegrationConductorStore final : public ConductorWorkspaceStore {
  public:
    IntegrationConductorStore(const ConductorWorkspaceStore& store, localization::Locale locale,
                              bool unsaved_onboarding_edits)
        : ConductorWorkspaceStore(store),
          locale_(locale),
          unsaved_onboarding_edits_(unsaved_onboarding_edits) {}

    localization::Locale locale() const { return locale_; }
    bool has_unsaved_onboarding_edits() const { return unsaved_onboarding_edits_; }

  private:
    localization::Locale locale_;
    bool unsaved_onboarding_edits_;
};

}  // namespace orvella::model::initialized::authenticated::active::ready
