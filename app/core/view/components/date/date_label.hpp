// Dates as text: a day named by its distance from today, and the labels of the date picker's
// choices, from the common catalog in the caller's locale.
#pragma once

#include <string>

#include "app/core/forms/date/date_picker_option.hpp"
#include "app/core/localization/locale.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::view::components::date {

// "Today", "Yesterday", "Tomorrow", "1 week ago", else "In n days" or "n days ago".
std::string relative_date_label_for_locale(temporal::date::Date date, temporal::date::Date today,
                                           localization::Locale locale);

// A date option by its distance from today (its text as it is when it is no ISO date), an
// offset by its own words.
std::string date_picker_option_label_for_locale(
    const forms::forms::date::date_picker_option::DatePickerOption& option,
    temporal::date::Date today, localization::Locale locale);

}  // namespace orvella::view::components::date
