/*
 * Builds the next-action form in two steps: first a view with both mode choices and the details of
 * the chosen mode, then a flat field list made by moving that view apart. Which alternative the
 * form's state holds decides both the selected choice and the details, so the two agree. Events
 * come from the caller, as finished choose events and a route for the date picker. A host that
 * also wants the separate mode choices must copy them out before it moves the view into the field
 * list.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/next_action_form/next_action_form.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"
#include "app/core/workspace_activity/workflows/next_action_form_event.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::next_action_form {

namespace {

using components::catalog_text;
using components::date::DatePickerViewModel;
using components::form::FormFieldId;
using components::form::FormFieldViewModel;
using Form = ::orvella::workspace_activity::workflows::next_action_form::NextActionForm;

NextActionModeChoiceViewModel mode_choice(std::string label, bool selected,
                                          NextActionModeViewModel value, model::Event choose) {
    // Copies the label for the command before the return moves it into the choice; the other way
    // round the command could get an emptied string.
    components::command::Command select{label, std::nullopt,
                                        components::command::CommandAction::ChooseNextAction,
                                        std::move(choose), true};
    return {std::move(label), selected, value, std::move(select)};
}

FormFieldViewModel date_field(DatePickerViewModel picker) {
    return {FormFieldViewModel::Date{{FormFieldId::NextActionDate, std::move(picker)}}};
}

}  // namespace

NextActionFormText NextActionFormText::make(localization::Locale locale) {
    // Takes label and placeholder from the input itself, so these texts cannot differ from what
    // the field shows; an input without a placeholder gives an empty string.
    auto name = event_name(locale);
    return {catalog_text("onboarding.people.next.label", locale),
            catalog_text("onboarding.people.next.event_choice", locale),
            catalog_text("onboarding.people.next.defer_choice", locale),
            std::move(name.label),
            name.placeholder.value_or(std::string()),
            catalog_text("components.date.label", locale)};
}

components::text::TextInputViewModel event_name(localization::Locale locale) {
    return components::text::TextInputViewModel::single_line_with_placeholder(
        catalog_text("workspace.person.next_action.event_name_label", locale),
        catalog_text("workspace.person.next_action.event_name_placeholder", locale), {});
}

NextActionFormViewModel next_action_form_view_model(
    const Form* form, model::Event choose_event, model::Event choose_defer,
    temporal::date::Date today, localization::Locale locale,
    const components::date::DatePickerEventRoute& date_route) {
    auto text = NextActionFormText::make(locale);
    // Without a form both pointers are null, which leaves both choices unselected and the details
    // absent. Otherwise at most one is set, and it points into the form's own state, so the form
    // must stay unchanged while the view is filled.
    const auto* event = form == nullptr ? nullptr : orvella::get_if<Form::Event>(&form->state());
    const auto* deferral =
        form == nullptr ? nullptr : orvella::get_if<Form::Deferral>(&form->state());
    NextActionFormViewModel view{
        std::move(text.label),
        mode_choice(std::move(text.event_label), event != nullptr, NextActionModeViewModel::Event,
                    std::move(choose_event)),
        mode_choice(std::move(text.deferred_label), deferral != nullptr,
                    NextActionModeViewModel::Deferred, std::move(choose_defer)),
        std::nullopt};
    if (event != nullptr) {
        auto name = event_name(locale);
        // The fresh input has label and placeholder but no text, so the form's current name is put
        // in here.
        name.content = event->name.content();
        view.details = NextActionDetailsViewModel{NextActionDetailsViewModel::Event{
            {std::move(name),
             DatePickerViewModel::from_picker_for_locale(event->date, today, locale, date_route)}}};
    } else if (deferral != nullptr) {
        view.details = NextActionDetailsViewModel{
            NextActionDetailsViewModel::Deferred{DatePickerViewModel::from_picker_for_locale(
                deferral->date, today, locale, date_route)}};
    }
    return view;
}

// Takes the view by value because its parts are moved into the fields. The result has one field
// with no mode chosen, three for an event (mode, name, date) and two for a follow-up (mode, date).
std::vector<FormFieldViewModel> next_action_form_fields(NextActionFormViewModel view,
                                                        localization::Locale locale) {
    std::vector<FormFieldViewModel> fields;
    std::vector<components::form::FormChoiceOptionViewModel> options;
    options.push_back(next_action_form_option("event", std::move(view.event_choice)));
    options.push_back(next_action_form_option("deferred", std::move(view.deferred_choice)));
    fields.push_back({FormFieldViewModel::Choice{
        {FormFieldId::NextActionMode, std::move(view.label),
         components::form::FormChoiceCardinality::Few, std::move(options)}}});
    if (!view.details) {
        return fields;
    }
    if (auto* event = orvella::get_if<NextActionDetailsViewModel::Event>(&view.details->value)) {
        // Must be worked out before the next statement moves the name away, since it reads that
        // text.
        auto refusal = components::form::text_refusal_message(event->event.name.content.value,
                                                              validation::TextShape::Line, locale);
        fields.push_back(
            {FormFieldViewModel::Text{{FormFieldId::NextActionEventName,
                                       std::move(event->event.name), true, std::move(refusal)}}});
        fields.push_back(date_field(std::move(event->event.date)));
    } else {
        // With two alternatives in the variant, not an event means a follow-up; a third one would
        // need its own branch, as this get expects Deferred.
        fields.push_back(date_field(std::move(
            orvella::get<NextActionDetailsViewModel::Deferred>(view.details->value).date)));
    }
    return fields;
}

components::form::FormChoiceOptionViewModel next_action_form_option(
    std::string id, NextActionModeChoiceViewModel choice) {
    components::form::FormChoiceOptionViewModel option{std::move(id),   std::move(choice.label),
                                                       std::nullopt,    std::nullopt,
                                                       choice.selected, std::nullopt};
    // A disabled choice keeps its label and selected state but gets no event. The choices built by
    // mode_choice are enabled, so theirs passes through.
    if (choice.select.enabled) {
        option.select = std::move(choice.select.event);
    }
    return option;
}

std::vector<NextActionModeChoiceViewModel> next_action_mode_choices(
    const NextActionFormViewModel& view) {
    return {view.event_choice, view.deferred_choice};
}

components::form::FormViewModel next_action_section(
    const Form& form,
    const std::function<model::Event(
        ::orvella::workspace_activity::workflows::next_action_form::NextActionFormEvent)>& route,
    temporal::date::Date today, localization::Locale locale) {
    using ::orvella::workspace_activity::workflows::next_action_form::NextActionFormEvent;
    // The form is given by reference, so the null case does not arise here. The picker's lambda
    // refers to the caller's route instead of copying it, and so must not be called once that
    // route is gone.
    auto view = next_action_form_view_model(
        &form, route({NextActionFormEvent::ChooseEvent{}}),
        route({NextActionFormEvent::ChooseDefer{}}), today, locale,
        [&route](forms::forms::date::date_picker::DatePickerEvent event) {
            return route({NextActionFormEvent::EditDate{std::move(event)}});
        });
    return components::form::FormViewModel::fields(
        next_action_form_fields(std::move(view), locale));
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::next_action_form
