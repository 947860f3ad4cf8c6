/*
 * Draws the contact form and turns each edit in it into a contact event, sent on the route the
 * host gives. Two tables keyed by field id carry the work: one gives a field its identifier, the
 * other gives a text field its event. They also decide which fields are drawn at all, so a field
 * missing from them is removed before the form sees it. Each new model goes to the form first,
 * because the tab order and the Save button depend on the fields it then holds.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/contact_workflow_view.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {
namespace {

using forms::forms::text::content::TextContent;
using view::components::form::FormFieldId;

// The form as the contact view draws it: only the fields the contact form holds, so a stray
// field (the core never sends one) can send nothing.
view::components::form::FormViewModel contact_fields(view::components::form::FormViewModel form) {
    using Field = view::components::form::FormFieldViewModel;
    // Works on the function's own copy, so the caller's model keeps its fields. A section that
    // loses its fields stays in the form.
    for (auto& section : form.sections) {
        std::erase_if(section.fields, [](const Field& field) {
            const auto id = orvella::visit(
                [](const auto& kind) -> FormFieldId { return kind.field.id; }, field.value);
            // A text field must have an event, since the edit handler dereferences the result
            // unchecked. The empty content only probes for one. A text field with the id
            // ContactGroup is dropped, although that id has an identifier.
            if (orvella::holds_alternative<Field::Text>(field.value)) {
                return !contact_text_edit(id, {}).has_value();
            }
            // Only whether an identifier exists counts here, so the active set can answer for the
            // onboarding form too.
            return contact_field_identifier(ContactWorkflowIdentifiers::active(), id).isEmpty();
        });
    }
    return form;
}

}  // namespace

const ContactWorkflowIdentifiers& ContactWorkflowIdentifiers::active() {
    namespace ids = identifiers::workspace_contact;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The values are matched to the members by position, and two swapped identifiers
    // would still compile.
    static const ContactWorkflowIdentifiers set{
        qid(ids::workflow_root),
        {qid(ids::avatar_preview), qid(ids::avatar_select_button), qid(ids::avatar_paste_button),
         qid(ids::avatar_remove_button)},
        qid(ids::context_input),
        qid(ids::first_name_input),
        qid(ids::last_name_input),
        qid(ids::group_choice),
        qid(ids::next_action_choice),
        qid(ids::next_action_event_input),
        qid(ids::next_action_date_picker),
        qid(ids::cancel_button),
        qid(ids::save_button)};
    return set;
}

const ContactWorkflowIdentifiers& ContactWorkflowIdentifiers::onboarding() {
    namespace ids = identifiers::onboarding_people;
    // The same positions as in the active set, filled with the onboarding screen's identifiers.
    static const ContactWorkflowIdentifiers set{
        qid(ids::contact_workflow_root),
        {qid(ids::contact_avatar_preview), qid(ids::contact_avatar_select_button),
         qid(ids::contact_avatar_paste_button), qid(ids::contact_avatar_remove_button)},
        qid(ids::contact_context_input),
        qid(ids::contact_first_name_input),
        qid(ids::contact_last_name_input),
        qid(ids::contact_group_choice),
        qid(ids::contact_next_action_choice),
        qid(ids::contact_next_action_event_input),
        qid(ids::contact_next_action_date_picker),
        qid(ids::contact_cancel_button),
        qid(ids::contact_save_button)};
    return set;
}

// The empty result for other fields is a signal as well as a default: contact_fields takes it to
// mean that a field without text does not belong to the contact form.
QString contact_field_identifier(const ContactWorkflowIdentifiers& identifiers, FormFieldId field) {
    switch (field) {
        case FormFieldId::ContactFirstName:
            return identifiers.first_name_input;
        case FormFieldId::ContactLastName:
            return identifiers.last_name_input;
        case FormFieldId::ContactContext:
            return identifiers.context_input;
        case FormFieldId::ContactGroup:
            return identifiers.group_choice;
        case FormFieldId::NextActionMode:
            return identifiers.next_action_choice;
        case FormFieldId::NextActionEventName:
            return identifiers.next_action_event_input;
        case FormFieldId::NextActionDate:
            return identifiers.next_action_date_picker;
        // The avatar field as a whole answers to its preview; its buttons get theirs through the
        // avatar identifiers given to the form.
        case FormFieldId::ContactAvatar:
            return identifiers.avatar_editor.preview;
        default:
            return {};
    }
}

// A new text field needs a case here, or contact_fields removes it from the form. Choices such as
// the group have none, because they are not edited as text.
std::optional<ContactEvent> contact_text_edit(FormFieldId field, TextContent content) {
    switch (field) {
        case FormFieldId::ContactFirstName:
            return ContactEvent{ContactEvent::EditFirstName{std::move(content)}};
        case FormFieldId::ContactLastName:
            return ContactEvent{ContactEvent::EditLastName{std::move(content)}};
        case FormFieldId::ContactContext:
            return ContactEvent{ContactEvent::EditContext{std::move(content)}};
        case FormFieldId::NextActionEventName:
            return ContactEvent{ContactEvent::EditEventName{std::move(content)}};
        default:
            return std::nullopt;
    }
}

// The buttons and the form are made without a parent and come to belong to this view through the
// layouts. The handlers keep their own copies of the route and the identifiers, so the caller's
// need not outlive the constructor.
ContactWorkflowView::ContactWorkflowView(CoreUpdater& updater,
                                         ContactWorkflowIdentifiers identifiers, Route event,
                                         QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      cancel_(new CommandButton(updater, identifiers.cancel_button)),
      save_(new CommandButton(updater, identifiers.save_button)) {
    setObjectName(identifiers.workflow_root);
    setMinimumWidth(style::max_content_width);
    setMaximumWidth(style::form_sheet_width);
    FormOptions options;
    // Only text fields of the contact form are drawn (see contact_fields), so every text edit
    // has its contact event.
    options.text_edit = [event](FormFieldId field, TextContent content) {
        return event(*contact_text_edit(field, std::move(content)));
    };
    // The field id is ignored because every date edit goes out as the same event: the typed
    // expression, wrapped as a date picker event inside EditDate.
    options.date_edit = [event](FormFieldId, std::string expression) {
        using DatePickerEvent = forms::forms::date::date_picker::DatePickerEvent;
        return event(ContactEvent{ContactEvent::EditDate{
            DatePickerEvent{DatePickerEvent::EditExpression{std::move(expression)}}}});
    };
    options.avatar_edit = [event](FormFieldId, AvatarFormEdit edit) {
        // One edit type serves both actions: a selection present sets the avatar, and its absence
        // removes it.
        return edit.select ? event(ContactEvent{ContactEvent::SetAvatar{std::move(*edit.select)}})
                           : event(ContactEvent{ContactEvent::RemoveAvatar{}});
    };
    options.identifier = [identifiers](FormFieldId field) {
        return contact_field_identifier(identifiers, field);
    };
    options.avatar_identifiers = [avatar = identifiers.avatar_editor](FormFieldId) {
        return avatar;
    };
    form_ = new FormView(updater, std::move(options));
    // A press on Save that is refused points the person to the fields still missing.
    save_->on_refused_press([this] { form_->reveal_missing(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style::spacing::form, style::spacing::form, style::spacing::form,
                               style::spacing::form);
    layout->setSpacing(style::spacing::form);
    layout->addWidget(form_);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(style::spacing::form);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addWidget(save_);
    // Return saves, through the button, only while the core allows it, even while the focus is on
    // Cancel (where it lands when a field it was on goes away); Space still presses Cancel.
    save_->setDefault(true);
    save_->setAutoDefault(true);
    cancel_->setAutoDefault(false);
    layout->addLayout(buttons);
}

void ContactWorkflowView::apply(const ContactWorkflowModel& model) {
    title_ = QString::fromStdString(model.title);
    form_->set_submit(model.save);
    // Trimmed before the form draws it, which is what lets the text handler count on an event for
    // each field.
    form_->apply(contact_fields(model.form));
    // Fields appear as the core asks for them, after the buttons were made.
    workspace::tab_before(*cancel_, {form_});
    cancel_->apply(model.cancel);
    // Comes after the form has taken the model, so the missing fields passed to Save are those of
    // the form now shown and not of the one before.
    save_->apply(model.save, form_->missing());
}

}  // namespace orvella::kit::workflows
