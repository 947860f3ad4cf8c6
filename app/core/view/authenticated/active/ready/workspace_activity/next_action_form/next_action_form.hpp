// The next-action form of the workflows that plan a contact's next step: the two mode choices,
// the event's name and the chosen mode's date picker, and the flat list of fields that forms and
// confirmations show. Every host gives its own choose events and the route of its date picker.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_mode.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/view/components/text/text.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::workspace_activity::workflows::next_action_form {
class NextActionForm;
struct NextActionFormEvent;
}  // namespace orvella::workspace_activity::workflows::next_action_form

namespace orvella::view::authenticated::active::ready::workspace_activity::next_action_form {

// The form's texts in one locale.
struct NextActionFormText {
    std::string label;
    std::string event_label;
    std::string deferred_label;
    std::string event_name_label;
    std::string event_name_placeholder;
    std::string date_label;

    static NextActionFormText make(localization::Locale locale);
};

// The event name's input, empty: "Event name", with the placeholder "Quarterly sync" in English.
components::text::TextInputViewModel event_name(localization::Locale locale);

struct EventNextActionViewModel {
    components::text::TextInputViewModel name;
    components::date::DatePickerViewModel date;
};

struct NextActionDetailsViewModel {
    struct Event {
        EventNextActionViewModel event;
    };
    // The follow-up's date picker.
    struct Deferred {
        components::date::DatePickerViewModel date;
    };
    Variant<Event, Deferred> value;
};

struct NextActionFormViewModel {
    std::string label;
    NextActionModeChoiceViewModel event_choice;
    NextActionModeChoiceViewModel deferred_choice;
    // Absent while no mode is chosen.
    std::optional<NextActionDetailsViewModel> details;
};

// `form` absent reads as a form with no mode chosen. The chosen mode's picker sends its events
// along `date_route`.
NextActionFormViewModel next_action_form_view_model(
    const ::orvella::workspace_activity::workflows::next_action_form::NextActionForm* form,
    model::Event choose_event, model::Event choose_defer, temporal::date::Date today,
    localization::Locale locale, const components::date::DatePickerEventRoute& date_route);

// The mode choice ("event", "deferred"), then the event's name and date, or the follow-up date.
// The name says under it why it cannot be saved, in `locale`.
std::vector<components::form::FormFieldViewModel> next_action_form_fields(
    NextActionFormViewModel view, localization::Locale locale);

// The form as the one section of a confirmation (an action's replacement next step, a contact's
// next step on activation): `route` turns each of its edits into the host workflow's event.
components::form::FormViewModel next_action_section(
    const ::orvella::workspace_activity::workflows::next_action_form::NextActionForm& form,
    const std::function<model::Event(
        ::orvella::workspace_activity::workflows::next_action_form::NextActionFormEvent)>& route,
    temporal::date::Date today, localization::Locale locale);

// The choice as a form option: no help, no colour; its command's event while enabled.
components::form::FormChoiceOptionViewModel next_action_form_option(
    std::string id, NextActionModeChoiceViewModel choice);

// The event choice, then the follow-up choice.
std::vector<NextActionModeChoiceViewModel> next_action_mode_choices(
    const NextActionFormViewModel& view);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::next_action_form
