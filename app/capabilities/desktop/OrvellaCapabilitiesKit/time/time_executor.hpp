// Carries out the core's time requests: the time now and cleared timers are answered at once,
// notifications when their timer fires; a cleared or replaced timer's request is never answered.
#pragma once

#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/time/clock.hpp"

namespace orvella::capabilities::time {

class TimeExecutor final : public TimeExecutorPort {
  public:
    TimeExecutor(Resolver& resolver, ClockStrategy& clock);
    void execute(std::uint32_t request_id, const effects::time::TimeRequest& request) override;

  private:
    Resolver& resolver_;
    ClockStrategy& clock_;
    // Timer actions hold this weakly: a timer that fires after the executor is gone answers
    // nothing.
    std::shared_ptr<TimeExecutor*> lifetime_;
};

}  // namespace orvella::capabilities::time
