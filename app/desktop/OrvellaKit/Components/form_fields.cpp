#include "app/desktop/OrvellaKit/Components/form_fields.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit::form_fields {
namespace {

namespace form_model = view::components::form;
using Field = form_model::FormFieldViewModel;

void send_select(CoreUpdater& updater, const std::optional<wire::Boxed<model::Event>>& select) {
    if (!select) {
        return;
    }
    if (auto event = root_event(*select)) {
        updater(*event);
    }
}

}  // namespace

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
    multiline_ = text.input.kind == view::components::text::TextInputKind::Multiline;
    // A multi-line field of a form is the soft kind: it reads as a block among the fields.
    editor_->set_multiline_look(sizing_ ? sizing_(id_) : default_multiline_sizing,
                                text.input.kind == view::components::text::TextInputKind::Multiline
                                    ? MultilinePresentation::Soft
                                    : MultilinePresentation::Standard);
    editor_->apply(text.input);
    error_->apply(text.error.value_or(""));
}

OptionRow::OptionRow(CoreUpdater& updater, QString identifier)
    : updater_(updater), identifier_(std::move(identifier)), row_(new QHBoxLayout) {
    setObjectName(identifier_);
    auto* control = new QWidget;
    control->setLayout(row_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->addStretch();
    set_control(control);
}

void OptionRow::apply(const Field& field) {
    std::vector<OptionLook> options;
    if (const auto* choice = orvella::get_if<Field::Choice>(&field.value)) {
        for (const auto& option : choice->field.options) {
            options.push_back({option.label, std::nullopt, option.selected, option.select});
        }
        show_options(choice->field.label, options);
    } else {
        const auto& sentiment = orvella::get<Field::Sentiment>(field.value).field;
        for (const auto& option : sentiment.options) {
            options.push_back({option.label, option.icon, option.selected, option.select});
        }
        show_options(sentiment.label, options);
    }
}

void OptionRow::show_options(const std::string& label, const std::vector<OptionLook>& options) {
    show_label(label);
    const auto caption = QString::fromStdString(label);
    if (accessibleName() != caption) {
        setAccessibleName(caption);
    }
    while (buttons_.size() < options.size()) {
        const auto index = static_cast<int>(buttons_.size());
        auto* button = new QToolButton;
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setObjectName(identifier_ + QStringLiteral(".option.") + QString::number(index));
        connect(button, &QToolButton::clicked, this, [this, index] {
            send_select(updater_, events_.at(static_cast<std::size_t>(index)));
        });
        row_->insertWidget(index, button);
        buttons_.push_back(button);
    }
    while (buttons_.size() > options.size()) {
        buttons_.back()->deleteLater();
        buttons_.pop_back();
    }
    events_.clear();
    for (std::size_t index = 0; index < options.size(); ++index) {
        auto& button = *buttons_[index];
        const auto& option = options[index];
        const auto text = QString::fromStdString(option.label);
        if (button.text() != text) {
            button.setText(text);
            button.setAccessibleName(text);
        }
        button.setIcon(option.icon ? style::icon(*option.icon) : QIcon());
        // The core decides what is selected; a click only asks.
        button.setChecked(option.selected);
        button.setEnabled(option.select.has_value() || option.selected);
        events_.push_back(option.select);
    }
}

ChoiceField::ChoiceField(CoreUpdater& updater, const QString& identifier,
                         form_model::FormChoiceCardinality cardinality) {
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
        menu_->apply(choice.label, choice_options(choice.options));
    } else {
        segments_->apply(choice.label, choice_options(choice.options));
    }
}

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
    buttons_->setVisible(recurrence.expression.has_value());
    if (recurrence.expression) {
        cancel_->apply(recurrence.expression->cancel);
        submit_->apply(recurrence.expression->submit);
    }
    QStringList parts;
    for (const auto* part : {&recurrence.starting, &recurrence.ending}) {
        if (*part) {
            parts.push_back(QString::fromStdString(**part));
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
    const auto send = [&updater, edit = options.avatar_edit, id](AvatarFormEdit change) {
        if (edit) {
            updater(edit(id, std::move(change)));
        }
    };
    editor_ = new AvatarEditorView(
        options.avatar_identifiers ? options.avatar_identifiers(id)
                                   : avatar_editor_identifiers(options.identifier(id)),
        false, [send](commands::avatar::AvatarContent content) { send({std::move(content)}); },
        [send] { send({}); });
    set_control(editor_);
}

void AvatarField::apply(const Field& field) {
    const auto& avatar = orvella::get<Field::Avatar>(field.value).field;
    show_label(avatar.editor.label);
    editor_->apply(avatar.editor);
}

}  // namespace orvella::kit::form_fields
