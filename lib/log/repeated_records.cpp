/*
 * Compares each record with the last one written and decides, under a mutex, whether it is written
 * or counted.
 */
#include "lib/log/repeated_records.hpp"

#include <utility>

namespace orvella::log::detail {

RepeatedRecords::Admission RepeatedRecords::admit(Level level, std::string_view target,
                                                  std::string_view readable,
                                                  Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    const bool same = level_ == level && target_ == target && readable_ == readable;
    // The window runs from the last write, not the last repetition, so a steady flood still shows:
    // after a write at 0 ms, 999 ms is counted and 1000 ms is written.
    if (same && now - written_at_ < window) {
        ++counted_;
        return {false, std::nullopt};
    }
    Admission admission;
    if (counted_ > 0) {
        // Must precede the assignments below, which overwrite the record the count belongs to.
        admission.repeats = Repeats{*level_, target_, readable_, std::exchange(counted_, 0)};
    }
    if (!same) {
        level_ = level;
        target_ = target;
        readable_ = readable;
    }
    written_at_ = now;
    return admission;
}

std::string RepeatedRecords::summary(const Repeats& repeats) {
    return repeats.readable + " (repeated " + std::to_string(repeats.count) +
           (repeats.count == 1 ? " time)" : " times)");
}

}  // namespace orvella::log::detail
