/*
 * Adapts the generic `FormView` to action forms. Edits leave the form as plain values; the
 * callbacks set up in the constructor drop the field they came from and pass them to the caller's
 * three functions, which `routed` can build from a single function taking an action form event.
 * Identifiers go the other way: the form asks for a field's name and gets it from the caller's
 * set. `apply` then only hands the submit command and the schema on, so the view keeps no state
 * besides the form.
 */
#include "app/desktop/OrvellaKit/Components/action_form_view.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit {

namespace {

using view::components::form::FormFieldId;
using workspace_activity::workflows::action::ActionFormEvent;
using workspace_activity::workflows::action::RecurrenceSectionEvent;

}  // namespace

const ActionFormIdentifiers& ActionFormIdentifiers::workspace_edit() {
    namespace ids = identifiers::workspace_action;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The values are matched to the fields by position and are all strings: two in the
    // wrong order would still compile and misname the controls. The title's identifier fills
    // `name_input`.
    static const ActionFormIdentifiers set{qid(ids::target_choice), qid(ids::kind_choice),
                                           qid(ids::title_input),   qid(ids::date_picker),
                                           qid(ids::owner_choice),  qid(ids::recurrence_choice)};
    return set;
}

QString action_field_identifier(const ActionFormIdentifiers& identifiers, FormFieldId field) {
    switch (field) {
        case FormFieldId::ActionTarget:
            return identifiers.target_choice;
        case FormFieldId::ActionKind:
            return identifiers.kind_choice;
        case FormFieldId::ActionDate:
            return identifiers.date_picker;
        case FormFieldId::ActionOwner:
            return identifiers.owner_choice;
        case FormFieldId::ActionRecurrence:
            return identifiers.recurrence_choice;
        // A field added to the enumeration later lands here without a compiler warning and shares
        // the name input's identifier until it gets a case.
        default:
            return identifiers.name_input;
    }
}

// The three functions are given in the order of the struct's fields: name, date, recurrence. Each
// holds its own copy of `route`, so they may outlive this call.
ActionFormEdits ActionFormEdits::routed(std::function<app::Event(ActionFormEvent)> route) {
    return {[route](forms::forms::text::content::TextContent content) {
                return route(ActionFormEvent{ActionFormEvent::EditTitle{std::move(content)}});
            },
            [route](std::string expression) {
                using DatePickerEvent = forms::forms::date::date_picker::DatePickerEvent;
                // The date is wrapped twice: the typed expression becomes a date picker event,
                // which the action form's `EditDate` then carries.
                return route(ActionFormEvent{ActionFormEvent::EditDate{
                    DatePickerEvent{DatePickerEvent::EditExpression{std::move(expression)}}}});
            },
            [route](RecurrenceSectionEvent event) {
                return route(ActionFormEvent{ActionFormEvent::Recurrence{std::move(event)}});
            }};
}

ActionFormView::ActionFormView(CoreUpdater& updater, ActionFormIdentifiers identifiers,
                               ActionFormEdits edits, QWidget* parent)
    : QWidget(parent) {
    FormOptions options;
    // An action form's only text field is its name, its only date field its date.
    options.text_edit = [name = edits.name](FormFieldId,
                                            forms::forms::text::content::TextContent content) {
        return name(std::move(content));
    };
    options.date_edit = [date = edits.date](FormFieldId, std::string expression) {
        return date(std::move(expression));
    };
    options.recurrence_edit = [recurrence = edits.recurrence](FormFieldId,
                                                              RecurrenceSectionEvent event) {
        return recurrence(std::move(event));
    };
    options.identifier = [identifiers](FormFieldId field) {
        return action_field_identifier(identifiers, field);
    };
    // Created without a parent; adding it to the layout below makes it a child of this widget,
    // which then deletes it.
    form_ = new FormView(updater, std::move(options));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
}

void ActionFormView::apply(
    const view::authenticated::active::ready::workspace_activity::active::ActionFormViewModel&
        model,
    std::optional<view::components::command::Command> submit) {
    form_->set_submit(std::move(submit));
    form_->apply(model.schema);
}

}  // namespace orvella::kit
