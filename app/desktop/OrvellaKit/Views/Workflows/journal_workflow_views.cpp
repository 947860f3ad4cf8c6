/*
 * Builds the interaction form and the correction form, and turns what is typed in them into app
 * events. Each form rests on two switches over the field id, one giving the control's name and one
 * the event for typed text. On each update the model's form is first cut down to the fields those
 * switches support, then applied to the form, and last the frame gets the commands, the failure
 * and the form's missing fields. The cut has to come before drawing, since the edit callbacks
 * dereference the event without testing for none.
 */
#include "app/desktop/OrvellaKit/Views/Workflows/journal_workflow_views.hpp"

#include <QVBoxLayout>
#include <utility>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace {

using forms::forms::text::content::TextContent;
using view::components::form::FormFieldId;
using workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using workspace_activity::workflows::action::ActionFormEvent;
using workspace_activity::workflows::edit_completed_entry::EditCompletedEntryWorkflowEvent;
using workspace_activity::workflows::journal_entry_form::JournalEntryFormEvent;
using workspace_activity::workflows::record_interaction::RecordInteractionFormEvent;
using workspace_activity::workflows::record_interaction::RecordInteractionWorkflowEvent;
using FormField = view::components::form::FormFieldViewModel;

namespace capture = identifiers::workspace_interaction;

// The correction's own identifiers, beside the tasks screen's journal fields.
constexpr std::string_view correction_failure = "workspace.entry.correction.failure";
constexpr std::string_view correction_cancel = "workspace.entry.correction.cancel";
constexpr std::string_view correction_save = "workspace.entry.correction.save";

// Nests the form event in its workflow's event and that in the active workspace's event, so
// callers deal only with the innermost level.
app::Event interaction_event(RecordInteractionFormEvent event) {
    return active_workspace_event({ActiveWorkspaceWorkflowEvent::RecordInteraction{
        RecordInteractionWorkflowEvent{RecordInteractionWorkflowEvent::Form{std::move(event)}}}});
}

// The same nesting as interaction_event, under the EditCompletedEntry case.
app::Event correction_event(JournalEntryFormEvent event) {
    return active_workspace_event({ActiveWorkspaceWorkflowEvent::EditCompletedEntry{
        EditCompletedEntryWorkflowEvent{EditCompletedEntryWorkflowEvent::Form{std::move(event)}}}});
}

// The form without the fields a view does not name, nor text fields it sends nothing for.
template <class Identifier, class TextEdit>
view::components::form::FormViewModel held_fields(view::components::form::FormViewModel form,
                                                  Identifier identifier, TextEdit text_edit) {
    // The form came in by value, so the erasing happens on a copy. Sections emptied by it are
    // kept.
    for (auto& section : form.sections) {
        std::erase_if(section.fields, [&](const FormField& field) {
            // The generic lambda reads the id from whichever kind the field holds, so a new field
            // kind compiles here only if it also has field.id.
            const auto id = orvella::visit(
                [](const auto& kind) -> FormFieldId { return kind.field.id; }, field.value);
            // The text edit is called with empty content just to learn whether the id has an
            // event, and the result is thrown away. A text field with the id Sentiment, for
            // example, has a name in both forms but no text event, so it is dropped here.
            if (orvella::holds_alternative<FormField::Text>(field.value) &&
                !text_edit(id, {}).has_value()) {
                return true;
            }
            // ActionDate shows the difference between the forms: the interaction form names it and
            // keeps it, while the correction form returns an empty name and it is erased.
            return identifier(id).isEmpty();
        });
    }
    return form;
}

// The layout installs itself on the view, and adding the frame makes the view its parent, so the
// view deletes it.
QWidget* framed(QWidget& view, WorkflowFormFrame* frame) {
    auto* layout = new QVBoxLayout(&view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}

}  // namespace

// Names eight fields, of which interaction_text_edit covers three. The other five are therefore
// drawn only when the core sends them as something other than text.
QString interaction_field_identifier(FormFieldId field) {
    switch (field) {
        case FormFieldId::ActionKind:
            return qid(capture::kind);
        case FormFieldId::ActionTarget:
            return qid(capture::target);
        case FormFieldId::ActionName:
            return qid(capture::name);
        case FormFieldId::ActionDate:
            return qid(capture::date);
        case FormFieldId::ActionOwner:
            return qid(capture::owner);
        case FormFieldId::Observations:
            return qid(capture::observations);
        case FormFieldId::Sentiment:
            return qid(capture::sentiment);
        case FormFieldId::Comments:
            return qid(capture::comments);
        default:
            return {};
    }
}

std::optional<RecordInteractionFormEvent> interaction_text_edit(FormFieldId field,
                                                                TextContent content) {
    switch (field) {
        case FormFieldId::ActionName:
            // The name belongs to the action part of the form, so its edit is wrapped one level
            // deeper than observations and comments, which are edits of the interaction form
            // itself.
            return RecordInteractionFormEvent{RecordInteractionFormEvent::Action{
                ActionFormEvent{ActionFormEvent::EditTitle{std::move(content)}}}};
        case FormFieldId::Observations:
            return RecordInteractionFormEvent{
                RecordInteractionFormEvent::EditObservations{std::move(content)}};
        case FormFieldId::Comments:
            return RecordInteractionFormEvent{
                RecordInteractionFormEvent::EditComments{std::move(content)}};
        default:
            return std::nullopt;
    }
}

QString correction_field_identifier(FormFieldId field) {
    namespace tasks = identifiers::tasks;
    switch (field) {
        case FormFieldId::Observations:
            return qid(tasks::observations_input);
        case FormFieldId::Sentiment:
            return qid(tasks::sentiment_choice);
        case FormFieldId::Comments:
            return qid(tasks::comments_input);
        // Action fields such as ActionName or ActionDate end here, which keeps them out of a
        // correction.
        default:
            return {};
    }
}

// Sentiment is missing here although correction_field_identifier names it: it is kept as a choice,
// but would be dropped as a text field.
std::optional<JournalEntryFormEvent> correction_text_edit(FormFieldId field, TextContent content) {
    switch (field) {
        case FormFieldId::Observations:
            return JournalEntryFormEvent{
                JournalEntryFormEvent::EditObservations{std::move(content)}};
        case FormFieldId::Comments:
            return JournalEntryFormEvent{JournalEntryFormEvent::EditComments{std::move(content)}};
        default:
            return std::nullopt;
    }
}

std::optional<std::string> correction_failure_message(
    const std::optional<view::authenticated::active::ready::workspace_activity::active::
                            EditCompletedEntryWorkflowFailureViewModel>& failure) {
    if (!failure) {
        return std::nullopt;
    }
    // Each kind of refusal needs a message member for this lambda to compile, so the kinds need no
    // cases of their own.
    return orvella::visit([](const auto& refusal) { return refusal.message; }, failure->value);
}

RecordInteractionWorkflowView::RecordInteractionWorkflowView(CoreUpdater& updater, QWidget* parent)
    : QWidget(parent) {
    FormOptions options;
    // Only the text fields with an event are drawn (see held_fields).
    options.text_edit = [](FormFieldId field, TextContent content) {
        // The dereference relies on apply having passed the form through held_fields with this
        // same function. Applying an unfiltered form would break that.
        return interaction_event(*interaction_text_edit(field, std::move(content)));
    };
    // The field id is ignored, so whatever date field is drawn edits the action's date. A second
    // date field would need a case of its own.
    options.date_edit = [](FormFieldId, std::string expression) {
        using DatePickerEvent = forms::forms::date::date_picker::DatePickerEvent;
        return interaction_event({RecordInteractionFormEvent::Action{{ActionFormEvent::EditDate{
            DatePickerEvent{DatePickerEvent::EditExpression{std::move(expression)}}}}}});
    };
    options.identifier = interaction_field_identifier;
    form_ = new FormView(updater, std::move(options));
    // The form itself carries the workflow's identifier; its fields are not grouped under it.
    form_->setObjectName(qid(capture::root));
    form_->setAccessibleName(qid(capture::root));
    frame_ = new WorkflowFormFrame(
        updater, {qid(capture::failure), qid(capture::cancel), qid(capture::save)}, form_);
    // When the frame refuses a save, the form is asked to show which fields are missing.
    frame_->on_refused_save([this] { form_->reveal_missing(); });
    framed(*this, frame_);
}

// The form is applied before the frame, because form_->missing() has to describe the model being
// shown and not the previous one.
void RecordInteractionWorkflowView::apply(const RecordInteractionModel& model) {
    title_ = QString::fromStdString(model.title);
    form_->set_submit(model.save);
    form_->apply(held_fields(model.form, interaction_field_identifier, interaction_text_edit));
    frame_->apply(model.failure, model.cancel, model.save, form_->missing());
}

// Unlike the interaction view, this one names no workflow root and sets no date edit, as the
// correction form names no date field.
EditCompletedEntryWorkflowView::EditCompletedEntryWorkflowView(CoreUpdater& updater,
                                                               QWidget* parent)
    : QWidget(parent) {
    FormOptions options;
    // Only the text fields with an event are drawn (see held_fields).
    options.text_edit = [](FormFieldId field, TextContent content) {
        // As in the interaction view, held_fields has already removed the text fields for which
        // this would be none.
        return correction_event(*correction_text_edit(field, std::move(content)));
    };
    options.identifier = correction_field_identifier;
    form_ = new FormView(updater, std::move(options));
    frame_ = new WorkflowFormFrame(
        updater, {qid(correction_failure), qid(correction_cancel), qid(correction_save)}, form_);
    frame_->on_refused_save([this] { form_->reveal_missing(); });
    framed(*this, frame_);
}

void EditCompletedEntryWorkflowView::apply(const EditCompletedEntryModel& model) {
    title_ = QString::fromStdString(model.title);
    form_->set_submit(model.save);
    form_->apply(held_fields(model.form, correction_field_identifier, correction_text_edit));
    // The frame takes a plain message, so the typed refusal is flattened first. Without a refusal
    // it gets none, which is also how an earlier message is cleared.
    frame_->apply(correction_failure_message(model.failure), model.cancel, model.save,
                  form_->missing());
}

}  // namespace orvella::kit::workflows
