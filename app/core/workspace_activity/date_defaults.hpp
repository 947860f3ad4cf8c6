// The date a fresh next step or check-in proposes: one week from the day it is read on.
#pragma once

#include "app/core/forms/date/date_picker.hpp"

namespace orvella::workspace_activity {

inline forms::forms::date::date_picker::DatePicker picker_in_one_week() {
    forms::forms::date::date_picker::DatePicker picker;
    picker.choice = temporal::offset::RelativeOffset{
        temporal::offset::RelativeOffset::InWeeks{*temporal::recurrence::Interval::from(1)}};
    return picker;
}

}  // namespace orvella::workspace_activity
