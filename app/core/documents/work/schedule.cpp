/*
 * Builds a rule by parsing the stored expression against the starting date on every call, then
 * pairs the result with that same date; a parse error passes through unchanged.
 */
#include "app/core/documents/work/schedule.hpp"

#include <utility>

#include "lib/temporal/recurrence/parser.hpp"

namespace orvella::documents::work::schedule {

Result<temporal::recurrence::RecurrenceRule, temporal::error::Error> Recurrence::try_as_rule()
    const {
    return temporal::recurrence::parser::parse(repeats, starting)
        .transform([this](temporal::recurrence::RecurrenceSchedule parsed) {
            return temporal::recurrence::RecurrenceRule{std::move(parsed), starting};
        });
}

}  // namespace orvella::documents::work::schedule
