// How a date picker's events cross the bridge: each level writes its case index before its
// payload, and a relative offset's count is two bytes that the core never lets be zero.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_option.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/offset.hpp"
#include "lib/temporal/recurrence/interval.hpp"
#include "lib/wire/describe.hpp"

template <>
struct orvella::wire::Leaf<orvella::temporal::recurrence::Interval> {
    using Value = orvella::temporal::recurrence::Interval;
    using Wire = std::uint16_t;

    static Wire to_wire(Value interval) { return interval.get(); }

    static orvella::Result<Value, std::string> from_wire(Wire count) {
        if (const auto interval = Value::from(count)) {
            return *interval;
        }
        return orvella::Unexpected{std::string("expected a non-zero count")};
    }
};

ORVELLA_WIRE_VARIANT(orvella::temporal::offset::RelativeOffset, "RelativeOffset", 9, tomorrow,
                     nextBusinessDay, days, nextWeek, inWeeks, nextMonth, inMonths, nextYear,
                     inYears);
ORVELLA_WIRE_VARIANT(orvella::forms::forms::date::date_picker_option::DatePickerOption,
                     "DatePickerOption", 4, none, offset, date, custom);
ORVELLA_WIRE_VARIANT(orvella::forms::forms::date::date_picker::DatePickerEvent, "DatePickerEvent",
                     4, select, editExpression, dismissExpression, submitExpression);
