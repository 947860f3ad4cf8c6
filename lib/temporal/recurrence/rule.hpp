// temporal::recurrence::RecurrenceRule: a schedule walked from its starting date.
#pragma once

#include <cstdint>
#include <string>

#include "lib/temporal/date.hpp"
#include "lib/temporal/recurrence/schedule.hpp"

namespace orvella::temporal::recurrence {

struct RecurrenceRule {
    // A search that takes more steps than this gives up.
    static constexpr std::uint32_t kMaxAdvancements = 1'000'000;

    RecurrenceSchedule schedule;
    // Always the first occurrence, whether or not it matches the schedule.
    date::Date starting;

    // The first occurrence on or after `date`.
    date::Date next_occurrence_from(date::Date date) const;
    // The first occurrence strictly after `after` among those following the starting date.
    // A schedule that stops advancing, or a search past kMaxAdvancements steps, is logged and
    // answered with the day after `after`.
    date::Date next_occurrence_after(date::Date after) const;

    friend bool operator==(const RecurrenceRule&, const RecurrenceRule&) = default;
};

std::string debug_string(const RecurrenceRule& rule);

}  // namespace orvella::temporal::recurrence
