// The badge on Linux desktops: the launcher-entry signal on the session bus that docks and task
// bars read (count and whether it shows). Desktops ask no permission for it, so it is granted.
#pragma once

#include <string>

#include "app/desktop/OrvellaKit/Services/application_badge_coordinator.hpp"

namespace orvella::kit {

class LauncherBadgeService final : public ApplicationBadgeService {
  public:
    // `desktop_file` names the application's desktop entry, e.g. "app.orvella.Orvella.desktop".
    explicit LauncherBadgeService(std::string desktop_file);
    void current_authorization(AuthorizationDone done) override;
    void request_authorization(AuthorizationDone done) override;
    void set_badge_count(std::int64_t count, WriteDone done) override;

  private:
    std::string application_uri_;
};

}  // namespace orvella::kit
