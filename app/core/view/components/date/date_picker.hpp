// The date picker as the shell draws it: every option with a stable identifier, its label and
// the event that picks it, and the typed-date entry while one is open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/forms/date/date_picker.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/temporal/date.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
struct Event;
}  // namespace orvella::model

namespace orvella::view::components::date {

using forms::forms::date::date_picker::DatePicker;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker_option::DatePickerOption;

// Wraps a picker event into the root event along the caller's own path.
using DatePickerEventRoute = std::function<model::Event(DatePickerEvent)>;

struct DatePickerOptionViewModel {
    std::string id;
    std::string label;
    bool selected = false;
    wire::Boxed<model::Event> select;
    friend bool operator==(const DatePickerOptionViewModel&,
                           const DatePickerOptionViewModel&) = default;
};

struct CustomDateWorkflowViewModel {
    std::string label;
    // The expression exactly as typed so far.
    std::string value;
    command::Command submit;
    command::Command cancel;

    static CustomDateWorkflowViewModel make(localization::Locale locale, std::string value,
                                            wire::Boxed<model::Event> submit_event,
                                            wire::Boxed<model::Event> cancel_event);

    friend bool operator==(const CustomDateWorkflowViewModel&,
                           const CustomDateWorkflowViewModel&) = default;
};

struct DatePickerViewModel {
    std::string label;
    std::vector<DatePickerOptionViewModel> options;
    std::optional<CustomDateWorkflowViewModel> custom;

    // The standard picker; its none option reads "No date" in English.
    static DatePickerViewModel from_picker_for_locale(const DatePicker& picker,
                                                      temporal::date::Date today,
                                                      localization::Locale locale,
                                                      const DatePickerEventRoute& route);
    // For filters, where no date means any date.
    static DatePickerViewModel for_any_date(const DatePicker& picker, temporal::date::Date today,
                                            localization::Locale locale,
                                            const DatePickerEventRoute& route);
    static DatePickerViewModel with_none_label(const DatePicker& picker, temporal::date::Date today,
                                               localization::Locale locale,
                                               const DatePickerEventRoute& route,
                                               std::string none_label);
    // A picker before any state exists: the label alone.
    static DatePickerViewModel empty(localization::Locale locale);

    friend bool operator==(const DatePickerViewModel&, const DatePickerViewModel&) = default;
};

// The picker's options for today with dates that a relative choice reaches folded into that
// choice, first occurrence kept; and the selection, folded the same way.
std::pair<DatePickerOption, std::vector<DatePickerOption>> projected_date_options(
    const DatePicker& picker, temporal::date::Date today);

// A date option that one of the resolved offsets reaches becomes that offset; any other option
// stays as it is.
DatePickerOption canonical_date_option(
    const DatePickerOption& option,
    const std::vector<std::pair<DatePickerOption, temporal::date::Date>>& resolved);

// "none", "custom", "date." and the ISO text, or "offset." and the offset's words joined by "-".
std::string date_picker_option_id(const DatePickerOption& option);

}  // namespace orvella::view::components::date

ORVELLA_WIRE_DECLARE(orvella::view::components::date::DatePickerViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::date::DatePickerOptionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::date::CustomDateWorkflowViewModel);
