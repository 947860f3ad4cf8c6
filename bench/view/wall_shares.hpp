// A benchmark iteration's wall time split into shares: each lap's time since the last goes to the
// share it names, summed over every iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>

namespace orvella::bench::view {

template <std::size_t Count>
class WallShares {
  public:
    void start() { last_ = Clock::now(); }
    void lap(std::size_t share) {
        const auto now = Clock::now();
        spent_[share] += now - last_;
        last_ = now;
    }
    double milliseconds_each(std::size_t share, benchmark::IterationCount iterations) const {
        return std::chrono::duration<double, std::milli>(spent_[share]).count() /
               static_cast<double>(iterations);
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::array<Clock::duration, Count> spent_{};
    Clock::time_point last_;
};

}  // namespace orvella::bench::view
