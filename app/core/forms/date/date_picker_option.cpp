/*
 * Builds, prints and collects the choices a date picker offers: an option's text depends on which
 * variant alternative it holds, and lists grow through a linear search for an equal entry.
 */
#include "app/core/forms/date/date_picker_option.hpp"

#include <algorithm>
#include <ostream>

namespace orvella::forms::forms::date::date_picker_option {

DatePickerOption DatePickerOption::from_date(temporal::date::Date date) {
    return {Date{date.into_iso_string()}};
}

std::string to_string(const DatePickerOption& option) {
    using O = DatePickerOption;
    if (const auto* offset = orvella::get_if<O::Offset>(&option.value)) {
        return temporal::offset::to_string(offset->offset);
    }
    if (const auto* date = orvella::get_if<O::Date>(&option.value)) {
        return date->iso;
    }
    return orvella::holds_alternative<O::None>(option.value) ? "none" : "custom";
}

std::ostream& operator<<(std::ostream& out, const DatePickerOption& option) {
    return out << to_string(option);
}

void push_option(std::vector<DatePickerOption>& list, DatePickerOption option) {
    // Equality compares the stored alternatives, not the days they lead to, so InMonths 1 and
    // NextMonth both stay listed.
    if (std::find(list.begin(), list.end(), option) == list.end()) {
        list.push_back(std::move(option));
    }
}

}  // namespace orvella::forms::forms::date::date_picker_option
