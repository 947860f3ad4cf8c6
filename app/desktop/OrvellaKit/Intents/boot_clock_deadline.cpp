/*
 * Arms a timer descriptor and lets the Qt event loop watch it, calling the function when it
 * becomes readable. If the descriptor can't be made or set, a Qt timer takes its place. Either way
 * `watcher_` owns the pending call, so destroying the object cancels it.
 */
#include "app/desktop/OrvellaKit/Intents/boot_clock_deadline.hpp"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>

namespace orvella::kit::intents {

BootClockDeadline::BootClockDeadline(std::chrono::milliseconds after, std::function<void()> expired)
    : descriptor_(::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
    // The kernel takes whole seconds and the remainder apart: 1500 ms becomes 1 s and 500,000,000
    // ns.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(after);
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(after - seconds);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(seconds.count());
    // A zero value would disarm the timer: the shortest deadline is one nanosecond.
    when.it_value.tv_nsec = static_cast<long>(rest.count()) + (after.count() <= 0 ? 1 : 0);
    if (descriptor_ >= 0 && ::timerfd_settime(descriptor_, 0, &when, nullptr) == 0) {
        auto notifier = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
        QObject::connect(
            notifier.get(), &QSocketNotifier::activated, notifier.get(),
            [descriptor = descriptor_, notifier = notifier.get(), expired = std::move(expired)] {
                std::uint64_t expirations = 0;
                // A failed read means there is no expiration to collect, so the notifier stays
                // enabled and waits on.
                if (::read(descriptor, &expirations, sizeof expirations) < 0) {
                    return;
                }
                notifier->setEnabled(false);
                expired();
            });
        watcher_ = std::move(notifier);
        return;
    }
    // Without a timer descriptor the monotonic clock serves, which stops during sleep.
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    watcher_ = std::make_unique<QObject>();
    // The watcher is the timer's context object: once it is deleted, Qt drops the call.
    QTimer::singleShot(after, Qt::PreciseTimer, watcher_.get(), std::move(expired));
}

BootClockDeadline::~BootClockDeadline() {
    // The notifier goes before its descriptor is closed, so it can't be left watching a number the
    // system may hand out again.
    watcher_.reset();
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

}  // namespace orvella::kit::intents
