/*
 * Walks a schedule forward from its starting date to find the occurrence that follows a given
 * date. next_occurrence_from answers with the starting date itself or passes the query on to
 * next_occurrence_after, which steps one occurrence at a time. Nothing is kept between calls, so
 * the cost grows with the number of occurrences between the starting date and the one asked about.
 */
#include "lib/temporal/recurrence/rule.hpp"

#include "lib/log/log.hpp"

namespace orvella::temporal::recurrence {
namespace {

constexpr std::string_view kLogTarget = "temporal::recurrence";

}  // namespace

date::Date RecurrenceRule::next_occurrence_from(date::Date date) const {
    if (starting >= date) {
        return starting;
    }
    // Strictly after the day before is the same as on or after the date.
    return next_occurrence_after(date.sub_days(1));
}

date::Date RecurrenceRule::next_occurrence_after(date::Date after) const {
    // The walk begins at the starting date, not at the date asked about, which keeps intervals in
    // phase. Every 2 weeks from Monday the 1st, asked for after the 20th, visits the 15th and
    // returns the 29th.
    date::Date current = schedule.next_occurrence_after(starting);
    std::uint32_t advancements = 0;
    while (current <= after) {
        const date::Date next = schedule.next_occurrence_after(current);
        // A schedule that finds nothing returns the date it was given, which would loop here
        // forever. The fallback still lies after the requested date, as callers expect.
        if (next <= current) {
            ORVELLA_LOG_ERROR(kLogTarget,
                              "stopping recurrence calculation because schedule did not advance",
                              {{"starting", starting.into_iso_string()},
                               {"after", after.into_iso_string()},
                               {"previous", current.into_iso_string()},
                               {"next", next.into_iso_string()},
                               {"schedule", debug_string(schedule)}});
            return after.day_after();
        }
        current = next;
        if (++advancements >= kMaxAdvancements) {
            ORVELLA_LOG_ERROR(kLogTarget,
                              "stopping recurrence calculation after too many advancements",
                              {{"starting", starting.into_iso_string()},
                               {"after", after.into_iso_string()},
                               {"schedule", debug_string(schedule)},
                               {"max_advancements", std::to_string(kMaxAdvancements)}});
            return after.day_after();
        }
    }
    return current;
}

std::string debug_string(const RecurrenceRule& rule) {
    return "RecurrenceRule { schedule: " + debug_string(rule.schedule) +
           ", starting: " + debug_string(rule.starting) + " }";
}

}  // namespace orvella::temporal::recurrence
