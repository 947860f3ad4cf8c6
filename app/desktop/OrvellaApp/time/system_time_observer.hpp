// Tells the core when the time zone or the clock may have changed under it: a clock set (timerfd
// with cancel-on-set), a change of /etc/localtime, and every activation of the application. Each
// moment sends one timeChanged through the update front. Main thread only.
#pragma once

#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "app/desktop/OrvellaKit/Core/core_updater.hpp"

namespace orvella::app::time {

class SystemTimeObserver {
  public:
    // `zone_file` is the file whose change means a new system time zone.
    explicit SystemTimeObserver(kit::CoreUpdater& updater,
                                std::string zone_file = "/etc/localtime");
    ~SystemTimeObserver();
    SystemTimeObserver(const SystemTimeObserver&) = delete;
    SystemTimeObserver& operator=(const SystemTimeObserver&) = delete;

  private:
    void send_time_changed(const char* moment);
    void arm_clock_watch();
    void watch_zone_file();

    kit::CoreUpdater& updater_;
    std::string zone_file_;
    int clock_fd_ = -1;
    std::unique_ptr<QSocketNotifier> clock_notifier_;
    QFileSystemWatcher zone_watcher_;
    QMetaObject::Connection activation_;
};

}  // namespace orvella::app::time
