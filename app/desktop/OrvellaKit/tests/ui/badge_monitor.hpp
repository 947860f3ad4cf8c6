// What a dock or task bar reads of the application's badge: the launcher-entry signals on the
// session bus, as dbus-monitor prints them.
#pragma once

#include <memory>
#include <optional>
#include <string>

class QProcess;

namespace orvella::kit::ui_testing {

class BadgeMonitor {
  public:
    // Listens from now on.
    BadgeMonitor();
    ~BadgeMonitor();
    BadgeMonitor(const BadgeMonitor&) = delete;
    BadgeMonitor& operator=(const BadgeMonitor&) = delete;

    // The count of the last badge signal so far; none before the first.
    std::optional<long long> last_count();

  private:
    std::unique_ptr<QProcess> monitor_;
    std::string printed_;
};

}  // namespace orvella::kit::ui_testing
