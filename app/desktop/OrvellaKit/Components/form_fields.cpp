/*
 * Builds the concrete form fields, each wrapping one editor or picker. Constructors create the
 * widgets and bind the form's edit callbacks to the field's id, so an edit goes out as an event
 * naming its field. Each apply then reads its own kind out of the field model, updates the label
 * and passes the rest to the wrapped widget. A widget must therefore be given models of the kind
 * it was built for.
 */
#include "app/desktop/OrvellaKit/Components/form_fields.hpp"

#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit::form_fields {
namespace {

namespace form_model = view::components::form;
using Field = form_model::FormFieldViewModel;

// An ISO day ("2026-12-18") as the person's language writes it; any other text as it stands.
QString localized_day(const std::string& iso) {
    const auto text = QString::fromStdString(iso);
    // A day that does not exist, such as "2026-02-30", parses as invalid and is returned
    // unchanged.
    const auto day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() ? QLocale().toString(day, QLocale::LongFormat) : text;
}

}  // namespace

// The callback keeps its own copies of the edit function and the id, so it does not depend on the
// options object living on.
TextField::TextField(CoreUpdater& updater, const FormOptions& options, form_model::FormFieldId id)
    : editor_(new TextInputEditor(
          updater, options.identifier(id),
          [edit = options.text_edit, id](forms::forms::text::content::TextContent content) {
              return edit(id, std::move(content));
          })),
      error_(error_text()),
      id_(id),
      sizing_(options.multiline_sizing) {
    // The form draws the label; the field keeps it as its accessible name.
    editor_->hide_caption();
    auto* control = new QWidget;
    auto* layout = new QVBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::tight);
    layout->addWidget(editor_);
    layout->addWidget(error_);
    set_control(control);
}

void TextField::apply(const Field& field) {
    const auto& text = orvella::get<Field::Text>(field.value).field;
    show_label(text.input.label);
    // This backs full_width, which answers false until the first model arrives, so the form can
    // only arrange a multi-line field correctly after apply.
    multiline_ = text.input.kind == view::components::text::TextInputKind::Multiline;
    // A multi-line field of a form is the soft kind: it reads as a block among the fields.
    editor_->set_multiline_look(sizing_ ? sizing_(id_) : default_multiline_sizing,
                                text.input.kind == view::components::text::TextInputKind::Multiline
                                    ? MultilinePresentation::Soft
                                    : MultilinePresentation::Standard);
    editor_->apply(text.input);
    // A missing error is applied as empty text, which replaces the message of an earlier model.
    error_->apply(text.error.value_or(""));
}

SentimentField::SentimentField(CoreUpdater& updater, const QString& identifier)
    : picker_(new SentimentPicker(updater, identifier, false)) {
    set_control(picker_);
}

void SentimentField::apply(const Field& field) {
    const auto& sentiment = orvella::get<Field::Sentiment>(field.value).field;
    show_label(sentiment.label);
    // The list is rebuilt from the model on each apply, with every option carrying its own select
    // event.
    std::vector<SentimentChoice> choices;
    choices.reserve(sentiment.options.size());
    for (const auto& option : sentiment.options) {
        choices.push_back({option.label, option.selected, option.value, option.icon, option.color,
                           option.select});
    }
    picker_->apply(sentiment.label, choices);
}

ChoiceField::ChoiceField(CoreUpdater& updater, const QString& identifier,
                         form_model::FormChoiceCardinality cardinality) {
    // The cardinality is fixed at construction: exactly one of the two pointers is set here, and
    // apply and first_line_height choose by which one is null.
    if (cardinality == form_model::FormChoiceCardinality::Many) {
        menu_ = new PickerChoiceView(updater, identifier, false);
        set_control(menu_);
    } else {
        segments_ = new SegmentedChoiceView(updater, identifier, false);
        set_control(segments_);
    }
}

void ChoiceField::apply(const Field& field) {
    const auto& choice = orvella::get<Field::Choice>(field.value).field;
    show_label(choice.label);
    if (menu_ != nullptr) {
        menu_->apply(choice.label, choice_options(*choice.options));
    } else {
        segments_->apply(choice.label, choice_options(*choice.options));
    }
}

// Without a date edit the picker gets an empty event. Wrapping the missing function in a lambda
// would instead hand over an event that looks usable and fails when called.
DateField::DateField(CoreUpdater& updater, const FormOptions& options, form_model::FormFieldId id)
    : picker_(new DatePickerView(updater, options.identifier(id), DatePickerPresentation::Control,
                                 options.date_edit
                                     ? DatePickerView::CustomDateEvent(
                                           [edit = options.date_edit, id](std::string expression) {
                                               return edit(id, std::move(expression));
                                           })
                                     : DatePickerView::CustomDateEvent())) {
    set_control(picker_);
}

void DateField::apply(const Field& field) {
    const auto& date = orvella::get<Field::Date>(field.value).field;
    show_label(date.picker.label);
    picker_->apply(date.picker);
}

// Delegating first means the menu, buttons and their column already exist when the body adds the
// editor to them.
RecurrenceField::RecurrenceField(CoreUpdater& updater, const FormOptions& options,
                                 form_model::FormFieldId id)
    : RecurrenceField(updater, options.identifier(id)) {
    // With no way to send the interval, the editor stays null and apply skips it; menu, buttons
    // and summary still work.
    if (!options.recurrence_edit) {
        return;
    }
    using workspace_activity::workflows::action::RecurrenceSectionEvent;
    using workspace_activity::workflows::action::recurrence_editor::RecurrenceEditorEvent;
    // The typed interval is wrapped layer by layer, as an interval event inside a custom edit of
    // the recurrence section, before it goes out under this field's id.
    editor_ = new RecurrenceEditorView(
        updater, options.identifier(id), [edit = options.recurrence_edit, id](std::string text) {
            return edit(
                id, RecurrenceSectionEvent{RecurrenceSectionEvent::EditCustom{
                        RecurrenceEditorEvent{RecurrenceEditorEvent::Interval{std::move(text)}}}});
        });
    editor_->hide();
    // The cast relies on the delegated constructor having put the menu in a widget whose layout is
    // a QVBoxLayout; change both together. Index 1 then places the editor between the menu and the
    // buttons.
    auto* column = static_cast<QVBoxLayout*>(menu_->parentWidget()->layout());
    column->insertWidget(1, editor_);
}

// Lays out, from top to bottom, the menu, the cancel and submit row, and the summary. The other
// constructor depends on the menu being first in this column.
RecurrenceField::RecurrenceField(CoreUpdater& updater, const QString& identifier)
    : menu_(new PickerChoiceView(updater, identifier, false)),
      buttons_(new QWidget),
      cancel_(new CommandButton(updater, identifier + QStringLiteral(".cancel"))),
      submit_(new CommandButton(updater, identifier + QStringLiteral(".submit"))),
      summary_(new QLabel) {
    auto* control = new QWidget;
    auto* layout = new QVBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::label);
    layout->addWidget(menu_);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style::spacing::form);
    row->addStretch();
    row->addWidget(cancel_);
    row->addWidget(submit_);
    submit_->setDefault(true);
    // Only the rule's own button answers Return; Cancel never looks like the default.
    cancel_->setAutoDefault(false);
    layout->addWidget(buttons_);
    style::show_secondary(*summary_);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    set_control(control);
}

void RecurrenceField::apply(const Field& field) {
    const auto& recurrence = orvella::get<Field::Recurrence>(field.value).field;
    show_label(recurrence.label);
    menu_->apply(recurrence.label, choice_options(recurrence.options));
    // The buttons belong to an open expression, so they disappear with it.
    buttons_->setVisible(recurrence.expression.has_value());
    if (editor_ != nullptr) {
        // An expression can be open without an editor model, in which case the buttons show and
        // the editor stays hidden.
        const bool editing = recurrence.expression && recurrence.expression->editor;
        if (editing) {
            editor_->apply(*recurrence.expression->editor);
        }
        editor_->setVisible(editing);
    }
    // With no expression there are no commands to apply; the buttons keep their last ones but are
    // hidden by now.
    if (recurrence.expression) {
        cancel_->apply(recurrence.expression->cancel);
        submit_->apply(recurrence.expression->submit);
    }
    QStringList parts;
    // Either end may be absent. A start without an end gives that one day and no dash, both give
    // the two days joined by a dash, and neither leaves the list empty and hides the summary.
    for (const auto* part : {&recurrence.starting, &recurrence.ending}) {
        if (*part) {
            parts.push_back(localized_day(**part));
        }
    }
    const auto summary = parts.join(QStringLiteral(" \u2013 "));
    if (summary_->text() != summary) {
        summary_->setText(summary);
    }
    summary_->setVisible(!parts.isEmpty());
}

AvatarField::AvatarField(CoreUpdater& updater, const FormOptions& options,
                         form_model::FormFieldId id) {
    // The updater is held by reference, so it must outlive this field, while the edit function is
    // copied. If the form has no avatar edit, changes are dropped here.
    const auto send = [&updater, edit = options.avatar_edit, id](AvatarFormEdit change) {
        if (edit) {
            updater(edit(id, std::move(change)));
        }
    };
    // The form may name the editor's parts itself; otherwise the names derive from the field's
    // identifier. The first callback sends the new picture's content, the second an edit built
    // from nothing.
    editor_ = new AvatarEditorView(
        options.avatar_identifiers ? options.avatar_identifiers(id)
                                   : avatar_editor_identifiers(options.identifier(id)),
        false, [send](commands::avatar::AvatarContent content) { send({std::move(content)}); },
        [send] { send({}); });
    set_control(editor_);
}

// The whole editor model is passed on, and its label is also drawn by the form.
void AvatarField::apply(const Field& field) {
    const auto& avatar = orvella::get<Field::Avatar>(field.value).field;
    show_label(avatar.editor.label);
    editor_->apply(avatar.editor);
}

}  // namespace orvella::kit::form_fields
