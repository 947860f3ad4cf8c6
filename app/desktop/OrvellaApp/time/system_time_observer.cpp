/*
 * Funnels three independent sources into send_time_changed, which hands the same event to the
 * updater whichever source fired. The constructor sets the sources up, and from then on everything
 * happens in callbacks on the Qt event loop that hold `this`. The clock timer and the file watch
 * can both be used up by the change they report, so their callbacks renew them before sending. A
 * source that cannot be set up is left out and the others still work.
 */
#include "app/desktop/OrvellaApp/time/system_time_observer.hpp"

#include <fmt/format.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <cstdint>
#include <limits>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::app::time {

using capabilities::log_category::time;

SystemTimeObserver::SystemTimeObserver(kit::CoreUpdater& updater, std::string zone_file)
    : updater_(updater), zone_file_(std::move(zone_file)) {
    arm_clock_watch();
    watch_zone_file();
    QObject::connect(&zone_watcher_, &QFileSystemWatcher::fileChanged, [this](const QString&) {
        // A replaced file (the usual way the zone is changed) drops the watch; take it again.
        watch_zone_file();
        send_time_changed("time zone changed");
    });
    // The cast yields null when there is no application object or it is not a GUI one; activation
    // is then simply not observed.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        activation_ = QObject::connect(application, &QGuiApplication::applicationStateChanged,
                                       [this](Qt::ApplicationState state) {
                                           if (state == Qt::ApplicationActive) {
                                               send_time_changed("application became active");
                                           }
                                       });
        ORVELLA_LOG_DEBUG(time, "observing application activation");
    }
}

SystemTimeObserver::~SystemTimeObserver() {
    // The application object is not owned here and can outlive the observer, so this connection
    // has to be cut by hand. The other two end with their senders, which are members.
    QObject::disconnect(activation_);
    // The notifier must go before its descriptor is closed, or Qt would go on watching a number
    // that the system may hand out again.
    clock_notifier_.reset();
    if (clock_fd_ >= 0) {
        ::close(clock_fd_);
    }
}

// A timer far in the future on the real-time clock that the kernel cancels whenever the clock
// is set; the cancellation makes the descriptor readable.
void SystemTimeObserver::arm_clock_watch() {
    // Non-blocking, so the read in the callback cannot stall the main thread; close-on-exec keeps
    // the descriptor out of programs started from here.
    clock_fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clock_fd_ < 0) {
        ORVELLA_LOG_ERROR(time, "clock observation unavailable category=io");
        return;
    }
    itimerspec far{};
    // An absolute time too distant to be reached in practice, so what wakes the notifier is the
    // cancellation. Cancel-on-set works only together with an absolute time.
    far.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
    if (::timerfd_settime(clock_fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) !=
        0) {
        ORVELLA_LOG_ERROR(time, "clock observation unavailable category=io");
        ::close(clock_fd_);
        // Back to -1, so the destructor does not close the descriptor a second time.
        clock_fd_ = -1;
        return;
    }
    clock_notifier_ = std::make_unique<QSocketNotifier>(clock_fd_, QSocketNotifier::Read);
    QObject::connect(clock_notifier_.get(), &QSocketNotifier::activated, [this] {
        std::uint64_t expirations = 0;
        // Reading a cancelled timer fails with ECANCELED and re-arms nothing: set it again.
        [[maybe_unused]] const auto read = ::read(clock_fd_, &expirations, sizeof expirations);
        itimerspec again{};
        again.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
        ::timerfd_settime(clock_fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &again, nullptr);
        send_time_changed("system clock changed");
    });
    ORVELLA_LOG_DEBUG(time, "observing system clock changes");
}

void SystemTimeObserver::watch_zone_file() {
    const auto path = QString::fromStdString(zone_file_);
    // After a write in place the path is still watched and nothing happens here; after a replace
    // Qt has dropped it and it is added again. Only an existing file can be added.
    if (QFileInfo::exists(path) && !zone_watcher_.files().contains(path)) {
        zone_watcher_.addPath(path);
        ORVELLA_LOG_DEBUG(time, fmt::format("observing {}", zone_file_));
    }
}

void SystemTimeObserver::send_time_changed(const char* moment) {
    ORVELLA_LOG_DEBUG(time, fmt::format("received {}", moment));
    updater_(app::Event{app::Event::TimeChanged{}});
}

}  // namespace orvella::app::time
