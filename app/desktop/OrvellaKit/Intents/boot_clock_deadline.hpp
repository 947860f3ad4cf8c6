// A one-shot deadline on the clock that keeps counting while the computer sleeps (CLOCK_BOOTTIME):
// it calls its function on the main thread once the time has passed, unless destroyed first.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace orvella::kit::intents {

class BootClockDeadline {
  public:
    // Needs the Qt application object; `expired` runs at most once, on a turn of the event loop.
    BootClockDeadline(std::chrono::milliseconds after, std::function<void()> expired);
    ~BootClockDeadline();
    BootClockDeadline(const BootClockDeadline&) = delete;
    BootClockDeadline& operator=(const BootClockDeadline&) = delete;

  private:
    int descriptor_ = -1;
    // The notifier of the timer's descriptor, or the fallback timer's context.
    std::unique_ptr<QObject> watcher_;
};

}  // namespace orvella::kit::intents
