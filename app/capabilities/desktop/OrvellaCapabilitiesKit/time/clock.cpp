#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/clock.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"

namespace orvella::capabilities::time {
namespace {

constexpr std::uint64_t nanos_per_second = 1'000'000'000;

// Milliseconds from `from` to `to`, rounded up so a timer never fires before its deadline; 0 for a
// deadline now or past.
std::int64_t wait_ms(temporal::time::Instant from, temporal::time::Instant to) {
    if (to <= from) {
        return 0;
    }
    const std::uint64_t seconds = to.seconds - from.seconds;
    if (seconds > static_cast<std::uint64_t>(RealClock::longest_wait_ms / 1000)) {
        return RealClock::longest_wait_ms;
    }
    const auto nanos = static_cast<std::int64_t>(seconds) * 1'000'000'000 +
                       static_cast<std::int64_t>(to.nanos) - static_cast<std::int64_t>(from.nanos);
    return std::min<std::int64_t>((nanos + 999'999) / 1'000'000, RealClock::longest_wait_ms);
}

}  // namespace

temporal::time::Instant adding_nanos(temporal::time::Instant instant, std::uint64_t nanos) {
    const std::uint64_t carried = nanos % nanos_per_second + instant.nanos;
    instant.seconds += nanos / nanos_per_second + carried / nanos_per_second;
    instant.nanos = static_cast<std::uint32_t>(carried % nanos_per_second);
    return instant;
}

RealClock::RealClock() : lifetime_(std::make_shared<RealClock*>(this)) {}

RealClock::~RealClock() = default;

temporal::time::Instant RealClock::now() const {
    return temporal::time::Instant::from(std::chrono::system_clock::now());
}

void RealClock::schedule(std::uint64_t id, temporal::time::Instant at,
                         std::function<void()> action) {
    cancel(id);
    auto& armed = timers_[id];
    armed = Armed{std::make_unique<QTimer>(), ++next_token_, at, std::move(action)};
    armed.timer->setSingleShot(true);
    armed.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(armed.timer.get(), &QTimer::timeout,
                     [weak = std::weak_ptr<RealClock*>(lifetime_), id, token = armed.token] {
                         // The action runs on a turn of its own, where a cancel or a new
                         // schedule that came in between still wins.
                         post_to_main([weak, id, token] {
                             if (const auto alive = weak.lock()) {
                                 (*alive)->fired(id, token);
                             }
                         });
                     });
    arm(armed);
}

void RealClock::arm(Armed& armed) {
    armed.timer->start(static_cast<int>(wait_ms(now(), armed.deadline)));
}

void RealClock::fired(std::uint64_t id, std::uint64_t token) {
    const auto found = timers_.find(id);
    if (found == timers_.end() || found->second.token != token) {
        return;
    }
    if (now() < found->second.deadline) {
        // Woken before the deadline: the wait was clamped to what a Qt timer can do.
        arm(found->second);
        return;
    }
    auto action = std::move(found->second.action);
    timers_.erase(found);
    action();
}

void RealClock::cancel(std::uint64_t id) {
    timers_.erase(id);
}

}  // namespace orvella::capabilities::time
