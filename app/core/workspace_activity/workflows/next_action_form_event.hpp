// An edit of the next-step form: choosing an event or a deferral, naming the event, dating it.
#pragma once

#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/date/date_picker_wire.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::next_action_form {

// One edit of the next-step form, applied by `NextActionForm::update`. Whether it has an effect
// depends on the form's state: naming needs a chosen event, and dating needs either choice to have
// been made first.
struct NextActionFormEvent {
    // Carries no name or date; the form supplies an empty name and a picker.
    struct ChooseEvent {
        friend bool operator==(const ChooseEvent&, const ChooseEvent&) = default;
    };
    struct ChooseDefer {
        friend bool operator==(const ChooseDefer&, const ChooseDefer&) = default;
    };
    struct EditEventName {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const EditEventName&, const EditEventName&) = default;
    };
    // Wraps a picker event rather than a date, so every kind of picker edit can pass through;
    // `select_date` builds the one for a known date.
    struct EditDate {
        forms::forms::date::date_picker::DatePickerEvent event;
        friend bool operator==(const EditDate&, const EditDate&) = default;
    };
    Variant<ChooseEvent, ChooseDefer, EditEventName, EditDate> value;

    // The date edit that selects that very date.
    static NextActionFormEvent select_date(temporal::date::Date date);

    friend bool operator==(const NextActionFormEvent&, const NextActionFormEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::next_action_form

// Count and names mirror the four alternatives of `value` in order, so a change to the variant has
// to be repeated here.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::next_action_form::NextActionFormEvent,
                     "NextActionFormEvent", 4, chooseEvent, chooseDefer, editEventName, editDate);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::workflows::next_action_form::NextActionFormEvent);
