// forms::forms::date::date_picker_option::DatePickerOption: one choice a date picker offers.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "lib/temporal/date.hpp"
#include "lib/temporal/offset.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::forms::forms::date::date_picker_option {

struct DatePickerOption {
    // No date.
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    struct Offset {
        temporal::offset::RelativeOffset offset;
        friend bool operator==(const Offset&, const Offset&) = default;
    };
    // A calendar date held as its ISO text; equal when the texts are.
    struct Date {
        std::string iso;
        friend bool operator==(const Date&, const Date&) = default;
    };
    // Opens the typed date expression.
    struct Custom {
        friend bool operator==(const Custom&, const Custom&) = default;
    };

    Variant<None, Offset, Date, Custom> value;

    static DatePickerOption from_date(temporal::date::Date date);

    friend bool operator==(const DatePickerOption&, const DatePickerOption&) = default;
};

// "none", the offset's text, the ISO date, or "custom".
std::string to_string(const DatePickerOption& option);
std::ostream& operator<<(std::ostream& out, const DatePickerOption& option);

// Appends `option` unless an equal option is already listed.
void push_option(std::vector<DatePickerOption>& list, DatePickerOption option);

}  // namespace orvella::forms::forms::date::date_picker_option
