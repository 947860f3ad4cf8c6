// How late the event loop runs a timer that asks every 5 ms, for as long as it lives: the longest
// a click or a bus call waits for the window meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace orvella::kit::ui_testing {

class LoopLatency {
  public:
    LoopLatency() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto gap = std::chrono::milliseconds(clock_.restart());
            worst_ = std::max(worst_, gap - interval);
        });
        clock_.start();
        timer_.start(interval);
    }
    std::chrono::milliseconds worst() const { return worst_; }

  private:
    static constexpr std::chrono::milliseconds interval{5};
    QTimer timer_;
    QElapsedTimer clock_;
    std::chrono::milliseconds worst_{0};
};

}  // namespace orvella::kit::ui_testing
