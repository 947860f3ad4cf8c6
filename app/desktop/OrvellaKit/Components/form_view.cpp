/*
 * Draws a form by nested reconciliation: the form matches sections by position, each section
 * matches its field widgets by id and kind, and each widget copies its own field. The form and its
 * sections share one FormOptions object, so a command set later reaches the Return handlers of
 * text fields already built. A render updates the sections first, then what is missing and whether
 * to say so, and places the labels last, because their widths depend on the text just applied. Two
 * flags, refused and revealed, decide whether the missing line may show, and each change to either
 * is followed by `show_missing`.
 */
#include "app/desktop/OrvellaKit/Components/form_view.hpp"

#include <QResizeEvent>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/form_fields.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"

namespace orvella::kit {
namespace {

using FormField = view::components::form::FormFieldViewModel;

void show_optional(QLabel& label, const std::optional<std::string>& text) {
    const auto value = QString::fromStdString(text.value_or(""));
    if (label.text() != value) {
        label.setText(value);
    }
    // Visibility follows presence, not length: a text that is present but empty still shows its
    // label.
    label.setVisible(text.has_value());
}

}  // namespace

// The lambda is generic, so each kind in the variant must offer `field.id`; one without it does
// not compile here.
view::components::form::FormFieldId form_field_id(const FormField& field) {
    return orvella::visit(
        [](const auto& kind) -> view::components::form::FormFieldId { return kind.field.id; },
        field.value);
}

FormFieldKey form_field_key(const FormField& field) {
    // A choice drawn as segments and one drawn as a menu are different widgets.
    const auto* choice = orvella::get_if<FormField::Choice>(&field.value);
    const bool many = choice != nullptr && choice->field.cardinality ==
                                               view::components::form::FormChoiceCardinality::Many;
    // A choice of many has its variant index moved past the last kind. In a variant of six kinds,
    // a choice at index 1 keys as 1, or as 7 with many, which no other kind can reach. A changed
    // cardinality therefore makes a new widget, as ChoiceField takes the cardinality only when it
    // is built.
    return {static_cast<std::uint32_t>(form_field_id(field)),
            field.value.index() + (many ? orvella::variant_size_v<decltype(field.value)> : 0)};
}

FormView::FormView(CoreUpdater& updater, FormOptions options, QWidget* parent)
    : QWidget(parent),
      updater_(updater),
      options_(std::make_shared<FormOptions>(std::move(options))),
      layout_(new QVBoxLayout(this)),
      sections_(*layout_),
      missing_line_(new MissingFieldsLine) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(style::spacing::form);
    // The sections come and go above the line, which stays after them, apart from them while it
    // shows.
    missing_line_->layout()->setContentsMargins(0, style::spacing::margin - style::spacing::form, 0,
                                                0);
    layout_->addWidget(missing_line_);
    // Room the form is given beyond its own height stays under it: spread between the sections,
    // it would move them as the form changes.
    layout_->addStretch();
}

void FormView::set_submit(std::optional<view::components::command::Command> submit) {
    // Read before the move below hands the command away. A form with no command counts as not
    // refused.
    refused_ = submit.has_value() && !submit->enabled;
    options_->submit = std::move(submit);
    show_missing();
}

void FormView::reveal_missing() {
    revealed_ = true;
    show_missing();
}

// The only place that turns `revealed_` off again; renders and `reveal_missing` can only turn it
// on.
void FormView::start_afresh() {
    changes_ = FormChanges();
    revealed_ = false;
    show_missing();
}

void FormView::show_missing() {
    // Room for every field the form can lack: the sheet holding it keeps its size and place. A
    // form without a command of its own never shows the line.
    missing_line_->reserve(options_->submit ? missable_ : QString());
    missing_line_->apply(missing_, refused_ && revealed_);
}

void FormView::apply(const view::components::form::FormViewModel& model) {
    std::vector<std::pair<std::size_t, const view::components::form::FormSectionViewModel*>>
        sections;
    // The position serves as the section's key. When a section is inserted at the front, widget 0
    // takes on its content, and a field that thereby moves to another section widget gets a new
    // widget there. The pointers lead into `model`, so they are used only during this call.
    for (std::size_t index = 0; index < model.sections.size(); ++index) {
        sections.emplace_back(index, &model.sections[index]);
    }
    using Item = std::pair<std::size_t, const view::components::form::FormSectionViewModel*>;
    sections_.apply<Item>(
        sections, [](const Item& item) { return item.first; },
        [this](const Item&) { return new Section(*this, updater_, options_); },
        [](Section& section, const Item& item) { section.apply(*item.second, item.first > 0); });
    missing_ = missing_fields_text(missing_field_labels(model));
    // Once revealed, the short circuit no longer asks `changes_`, until `start_afresh` replaces it
    // and clears the flag.
    revealed_ = revealed_ || changes_.changed(model);
    missable_ = missing_fields_text(missable_field_labels(model));
    show_missing();
    arrange();
}

void FormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Works in two passes, since no field can be placed before the widest label is known. Full-width
// fields are left out of the measuring and are told to stack whatever the width. With a widest
// label of 100, a spacing of 12 and a control of 256, labels stand beside from a width of 368 on.
void FormView::arrange() {
    int label_width = 0;
    const auto measure = [&label_width](FormFieldWidget& field) {
        if (!field.full_width()) {
            label_width = std::max(label_width, field.label_width());
        }
    };
    sections_.for_each([&measure](Section& section) { section.for_each_field(measure); });
    labels_beside_ =
        width() >= label_width + style::spacing::form + style::field_beside_label_width;
    const auto place = [this, label_width](FormFieldWidget& field) {
        field.arrange(labels_beside_ && !field.full_width(), label_width);
    };
    sections_.for_each([&place](Section& section) { section.for_each_field(place); });
}

// `fields_` keeps a reference to the layout made just before it, so `fields_layout_` must stay
// declared ahead of it in the class.
FormView::Section::Section(FormView& form, CoreUpdater& updater,
                           std::shared_ptr<FormOptions> options)
    : form_(form),
      updater_(updater),
      options_(std::move(options)),
      heading_(new QLabel),
      help_(new QLabel),
      fields_layout_(new QVBoxLayout),
      fields_(*fields_layout_) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::spacing::tight);
    auto font = heading_->font();
    font.setBold(true);
    heading_->setFont(font);
    help_->setWordWrap(true);
    help_->setForegroundRole(QPalette::PlaceholderText);
    fields_layout_->setSpacing(style::spacing::form);
    layout->addWidget(heading_);
    layout->addWidget(help_);
    layout->addLayout(fields_layout_);
}

// Tests the kinds in turn and returns a widget without its content, which the list's update step
// applies right after. `other_field` is asked only about kinds not handled above it, and when it
// gives null the form's own recurrence field is used.
FormFieldWidget* FormView::Section::make_field(const FormField& field) {
    const auto id = form_field_id(field);
    if (orvella::holds_alternative<FormField::Text>(field.value)) {
        auto* text = new form_fields::TextField(updater_, *options_, id);
        // Looks the command up when Return is pressed, not when the field is built, so a command
        // replaced between renders is the one sent.
        text->set_submit([this] {
            if (!options_->submit) {
                return;
            }
            CommandSlot slot(updater_);
            slot.hold(*options_->submit);
            // Both conditions count: a send that returns false while the command is enabled does
            // not reveal the missing line.
            if (!slot.send() && !options_->submit->enabled) {
                form_.reveal_missing();
            }
        });
        return text;
    }
    if (const auto* choice = orvella::get_if<FormField::Choice>(&field.value)) {
        return new form_fields::ChoiceField(updater_, options_->identifier(id),
                                            choice->field.cardinality);
    }
    if (orvella::holds_alternative<FormField::Sentiment>(field.value)) {
        return new form_fields::SentimentField(updater_, options_->identifier(id));
    }
    if (orvella::holds_alternative<FormField::Date>(field.value)) {
        return new form_fields::DateField(updater_, *options_, id);
    }
    if (orvella::holds_alternative<FormField::Avatar>(field.value)) {
        return new form_fields::AvatarField(updater_, *options_, id);
    }
    if (options_->other_field) {
        if (auto* other = options_->other_field(field, updater_)) {
            return other;
        }
    }
    return new form_fields::RecurrenceField(updater_, *options_, id);
}

void FormView::Section::apply(const view::components::form::FormSectionViewModel& section,
                              bool follows) {
    show_optional(*heading_, section.heading);
    show_optional(*help_, section.help);
    // The form's layout already puts `spacing::form` between sections, so only the difference is
    // added: with 12 there and a margin of 20, the 8 added here makes the gap 20.
    const bool apart = follows && (section.heading || section.help);
    layout()->setContentsMargins(0, apart ? style::spacing::margin - style::spacing::form : 0, 0,
                                 0);
    fields_.apply<FormField>(
        section.fields, [](const FormField& field) { return form_field_key(field); },
        [this](const FormField& field) { return make_field(field); },
        [](FormFieldWidget& widget, const FormField& field) { widget.apply(field); });
}

}  // namespace orvella::kit
