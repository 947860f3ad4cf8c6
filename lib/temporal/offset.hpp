// temporal::offset::RelativeOffset: the named relative date choices of the date picker.
#pragma once

#include <iosfwd>
#include <string>

#include "lib/temporal/date.hpp"
#include "lib/temporal/recurrence/interval.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::temporal::offset {

struct RelativeOffset {
    struct Tomorrow {
        friend bool operator==(const Tomorrow&, const Tomorrow&) = default;
    };
    struct NextBusinessDay {
        friend bool operator==(const NextBusinessDay&, const NextBusinessDay&) = default;
    };
    struct Days {
        recurrence::Interval count;
        friend bool operator==(const Days&, const Days&) = default;
    };
    struct NextWeek {
        friend bool operator==(const NextWeek&, const NextWeek&) = default;
    };
    struct InWeeks {
        recurrence::Interval count;
        friend bool operator==(const InWeeks&, const InWeeks&) = default;
    };
    struct NextMonth {
        friend bool operator==(const NextMonth&, const NextMonth&) = default;
    };
    struct InMonths {
        recurrence::Interval count;
        friend bool operator==(const InMonths&, const InMonths&) = default;
    };
    struct NextYear {
        friend bool operator==(const NextYear&, const NextYear&) = default;
    };
    struct InYears {
        recurrence::Interval count;
        friend bool operator==(const InYears&, const InYears&) = default;
    };

    // Declaration order is the wire order.
    Variant<Tomorrow, NextBusinessDay, Days, NextWeek, InWeeks, NextMonth, InMonths, NextYear,
            InYears>
        value;

    // The date this offset names, counted from `date`. A step that would leave the calendar
    // is skipped and the date reached so far stands.
    date::Date resolve_from(date::Date date) const;

    friend bool operator==(const RelativeOffset&, const RelativeOffset&) = default;
};

// "tomorrow", "next business day", "in 3 days", "in 1 week", "next month" ...; not unique
// across cases, and never read back.
std::string to_string(const RelativeOffset& offset);
// The case name with its count, for logs.
std::string debug_string(const RelativeOffset& offset);
std::ostream& operator<<(std::ostream& out, const RelativeOffset& offset);

}  // namespace orvella::temporal::offset
