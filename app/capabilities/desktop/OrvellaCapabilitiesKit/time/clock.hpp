// The time executor's clock: the wall clock and one-shot timers by identifier. Arming an
// identifier again replaces its timer; a replaced or cancelled timer never runs its action, even
// when its platform timer had already fired (a token tells the arming calls apart).
#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "lib/temporal/time.hpp"

namespace orvella::capabilities::time {

class ClockStrategy {
  public:
    virtual ~ClockStrategy() = default;
    virtual temporal::time::Instant now() const = 0;
    virtual void schedule(std::uint64_t id, temporal::time::Instant at,
                          std::function<void()> action) = 0;
    virtual void cancel(std::uint64_t id) = 0;
};

// `instant` moved later by `nanos`, carrying whole seconds.
temporal::time::Instant adding_nanos(temporal::time::Instant instant, std::uint64_t nanos);

// Qt timers on the main thread. A deadline further away than a Qt timer can wait is reached in
// steps: the timer is armed for the longest wait and re-armed when it fires early.
class RealClock final : public ClockStrategy {
  public:
    RealClock();
    ~RealClock() override;
    temporal::time::Instant now() const override;
    void schedule(std::uint64_t id, temporal::time::Instant at,
                  std::function<void()> action) override;
    void cancel(std::uint64_t id) override;

    // The longest single wait of a Qt timer, in milliseconds.
    static constexpr std::int64_t longest_wait_ms = 2'147'483'647;

  private:
    struct Armed {
        std::unique_ptr<QTimer> timer;
        std::uint64_t token;
        temporal::time::Instant deadline;
        std::function<void()> action;
    };
    void arm(Armed& armed);
    void fired(std::uint64_t id, std::uint64_t token);

    std::map<std::uint64_t, Armed> timers_;
    std::uint64_t next_token_ = 0;
    std::shared_ptr<RealClock*> lifetime_;
};

}  // namespace orvella::capabilities::time
