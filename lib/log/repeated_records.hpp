// Keeps a record written again and again from flooding the log: the first is written, its
// repetitions within a second of it are only counted, and the count is written, as "… (repeated
// N times)", before the next record that differs or the first repetition after that second.
// Internal to lib/log.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "lib/log/level.hpp"

namespace orvella::log::detail {

class RepeatedRecords {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration window = std::chrono::seconds(1);

    // The repetitions of a record that were counted instead of written.
    struct Repeats {
        Level level;
        std::string target;
        std::string readable;
        std::uint64_t count;
        friend bool operator==(const Repeats&, const Repeats&) = default;
    };

    struct Admission {
        // Whether the record itself is written.
        bool write = true;
        // What to write before it.
        std::optional<Repeats> repeats;
        friend bool operator==(const Admission&, const Admission&) = default;
    };

    // Safe on any thread.
    Admission admit(Level level, std::string_view target, std::string_view readable,
                    Clock::time_point now);

    // "message (repeated 3 times)".
    static std::string summary(const Repeats& repeats);

  private:
    std::mutex mutex_;
    std::optional<Level> level_;
    std::string target_;
    std::string readable_;
    Clock::time_point written_at_{};
    std::uint64_t counted_ = 0;
};

}  // namespace orvella::log::detail
