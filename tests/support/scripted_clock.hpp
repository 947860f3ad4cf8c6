// The clock of a scripted shell: it stands still until the test moves it, and a timer fires once
// the clock has reached it. A timer set again under the same id replaces the earlier one; a
// cleared timer never fires, as with the shell's time executor.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "app/core/effects/time/time_request.hpp"

namespace orvella::testing::support {

class ScriptedClock {
  public:
    // A fired timer: the request it answers and the answer.
    struct Fired {
        std::uint32_t request_id;
        effects::time::TimeResponse response;
    };

    explicit ScriptedClock(temporal::time::Instant now);

    temporal::time::Instant now() const;
    // Keeps a `notify at` or `notify after` request until it is due.
    void schedule(std::uint32_t request_id, const effects::time::TimeRequest& request);
    void clear(effects::time::TimerId id) { timers_.erase(id.value); }
    void clear_all() { timers_.clear(); }
    void advance(std::chrono::nanoseconds by) { now_ += by; }
    // The timers due by now, earliest first, forgotten once returned.
    std::vector<Fired> take_due();
    std::size_t pending() const { return timers_.size(); }

  private:
    struct Timer {
        std::chrono::system_clock::time_point due;
        Fired fired;
    };

    std::chrono::system_clock::time_point now_;
    std::map<std::uint64_t, Timer> timers_;
};

}  // namespace orvella::testing::support
