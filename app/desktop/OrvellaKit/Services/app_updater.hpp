// Software updates: on Linux the system's packages update the application, so no updater runs and
// the application menu offers no "Check for Updates…" item. The type keeps the application's
// start-up order and answers that no check can start.
#pragma once

namespace orvella::kit {

class AppUpdater {
  public:
    bool can_check_for_updates() const { return false; }
};

}  // namespace orvella::kit
