// forms::forms::date::date_picker::DatePicker: the one date picker every form uses: ready-made
// choices (today, tomorrow, yesterday ...), optionally no date, and a typed date expression.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/core/forms/date/date_picker_option.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/offset.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::forms::forms::date::date_picker {

using date_picker_option::DatePickerOption;

struct DatePickerEvent {
    struct Select {
        DatePickerOption option;
        friend bool operator==(const Select&, const Select&) = default;
    };
    struct EditExpression {
        std::string text;
        friend bool operator==(const EditExpression&, const EditExpression&) = default;
    };
    struct DismissExpression {
        friend bool operator==(const DismissExpression&, const DismissExpression&) = default;
    };
    struct SubmitExpression {
        friend bool operator==(const SubmitExpression&, const SubmitExpression&) = default;
    };

    Variant<Select, EditExpression, DismissExpression, SubmitExpression> value;

    friend bool operator==(const DatePickerEvent&, const DatePickerEvent&) = default;
};

// "select tomorrow", "date expression [REDACTED]" (typed text stays out of logs),
// "dismiss expression", "submit expression".
std::string to_string(const DatePickerEvent& event);

// The typed date expression while it is open.
struct CustomExpression {
    std::string text;
    // The date the text stands for now; none while it does not read as a date.
    std::optional<temporal::date::Date> parsed;
    friend bool operator==(const CustomExpression&, const CustomExpression&) = default;
};

struct NoDate {
    friend bool operator==(const NoDate&, const NoDate&) = default;
};

// An offset stays an offset, resolved only when asked, so "tomorrow" follows today.
using DateChoice = Variant<NoDate, temporal::offset::RelativeOffset, temporal::date::Date>;

struct DatePicker {
    std::optional<CustomExpression> custom;
    DateChoice choice;
    // Set: the ready-made choices look ahead (offsets); clear: recent past days.
    bool future = true;
    // Set: the choice cannot be cleared and no "none" option is offered.
    bool required = false;

    // Applies one event; anything it refuses is logged and changes nothing.
    void update(const DatePickerEvent& event, temporal::date::Date today);
    // The options to show, in order, "custom" last.
    std::vector<DatePickerOption> options(temporal::date::Date today) const;
    // `Custom` while the expression is open, else the choice as an option.
    DatePickerOption selection() const;
    // The chosen date; an open expression counts only once submitted.
    std::optional<temporal::date::Date> resolved(temporal::date::Date today) const;

    friend bool operator==(const DatePicker&, const DatePicker&) = default;
};

}  // namespace orvella::forms::forms::date::date_picker
