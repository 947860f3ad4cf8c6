// temporal::recurrence::Interval: how many units a schedule or an offset counts, 1 to 65,535.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace orvella::temporal::recurrence {

class Interval {
  public:
    // One, the interval of every plain "daily", "weekly", "monthly" and "yearly".
    constexpr Interval() = default;

    // None for zero or a count above 65,535.
    static constexpr std::optional<Interval> from(std::uint64_t count) {
        if (count == 0 || count > UINT16_MAX) {
            return std::nullopt;
        }
        return Interval{static_cast<std::uint16_t>(count)};
    }

    constexpr std::uint16_t get() const { return value_; }

    friend constexpr auto operator<=>(const Interval&, const Interval&) = default;

  private:
    constexpr explicit Interval(std::uint16_t value) : value_(value) {}

    std::uint16_t value_ = 1;
};

// The plain decimal count.
inline std::string to_string(Interval interval) {
    return std::to_string(interval.get());
}

}  // namespace orvella::temporal::recurrence
