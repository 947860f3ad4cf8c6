// When an action happens: once on a date, or repeating by a recurrence expression.
#pragma once

#include <optional>
#include <string>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/recurrence/rule.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::documents::work::schedule {

struct Recurrence {
    temporal::date::Date starting;
    // The expression exactly as entered; only try_as_rule parses it.
    std::string repeats;
    std::optional<temporal::date::Date> ending;

    // The parsed schedule walked from `starting`. The ending is not part of the rule: callers
    // compare dates with it themselves.
    Result<temporal::recurrence::RecurrenceRule, temporal::error::Error> try_as_rule() const;

    friend bool operator==(const Recurrence&, const Recurrence&) = default;
};

struct Schedule {
    struct OneTime {
        temporal::date::Date date;
        friend bool operator==(const OneTime&, const OneTime&) = default;
    };
    struct Repeating {
        Recurrence recurrence;
        friend bool operator==(const Repeating&, const Repeating&) = default;
    };

    Variant<OneTime, Repeating> value;

    friend bool operator==(const Schedule&, const Schedule&) = default;
};

}  // namespace orvella::documents::work::schedule
