#include "app/desktop/OrvellaKit/Components/form_fields.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/command_event.hpp"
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

OptionList::OptionList(CoreUpdater& updater, QString identifier)
    : updater_(updater), list_(new QComboBox) {
    list_->setObjectName(identifier);
    set_control(list_);
    connect(list_, &QComboBox::activated, this, [this](int index) {
        send_select(updater_, events_.at(static_cast<std::size_t>(index)));
    });
}

void OptionList::apply(const Field& field) {
    const auto& choice = orvella::get<Field::Choice>(field.value).field;
    show_label(choice.label);
    const auto caption = QString::fromStdString(choice.label);
    if (list_->accessibleName() != caption) {
        list_->setAccessibleName(caption);
    }
    const QSignalBlocker block(list_);
    QStringList labels;
    for (const auto& option : choice.options) {
        labels.push_back(QString::fromStdString(option.label));
    }
    QStringList shown;
    for (int index = 0; index < list_->count(); ++index) {
        shown.push_back(list_->itemText(index));
    }
    if (shown != labels) {
        list_->clear();
        list_->addItems(labels);
    }
    events_.clear();
    for (std::size_t index = 0; index < choice.options.size(); ++index) {
        events_.push_back(choice.options[index].select);
        if (choice.options[index].selected && list_->currentIndex() != static_cast<int>(index)) {
            list_->setCurrentIndex(static_cast<int>(index));
        }
    }
}

LabelOnly::LabelOnly() {
    set_control(new QWidget);
}

void LabelOnly::apply(const Field& field) {
    std::string text;
    if (const auto* date = orvella::get_if<Field::Date>(&field.value)) {
        text = date->field.picker.label;
    } else if (const auto* recurrence = orvella::get_if<Field::Recurrence>(&field.value)) {
        text = recurrence->field.label;
    } else if (const auto* avatar = orvella::get_if<Field::Avatar>(&field.value)) {
        text = avatar->field.editor.label;
    }
    show_label(text);
}

}  // namespace orvella::kit::form_fields
