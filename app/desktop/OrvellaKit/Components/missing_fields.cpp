/*
 * Walks a form's view model for fields that lack, or could lack, their value, and shows the joined
 * labels beside a warning mark. Both label lists come from the same walk over sections and fields
 * and differ only in the function that judges a field. In the widget, a visible label and an
 * unpainted spacer share one grid cell: the spacer holds the height of the reserved text, the
 * label carries the current one. Reserving an empty text hides the whole line even while its label
 * is set to show, and the next apply brings it back, so reserve comes before apply.
 */
#include "app/desktop/OrvellaKit/Components/missing_fields.hpp"

#include <QEvent>
#include <QGridLayout>
#include <QStringList>
#include <algorithm>
#include <climits>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/error_tint.hpp"
#include "app/desktop/OrvellaKit/Style/icons.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit {
namespace {

using Field = view::components::form::FormFieldViewModel;

constexpr int mark_size = 16;

// Empty text is blank too, as all_of holds over no characters. Only these four ASCII characters
// count as space: "  \n" is blank, while a no-break space is not.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// True for an empty list as well, so a choice that offers no options counts as lacking its value.
template <class Options>
bool none_selected(const Options& options) {
    return std::none_of(options.begin(), options.end(),
                        [](const auto& option) { return option.selected; });
}

// The picker's "none" option is the one that leaves the field without a date.
bool no_date(const view::components::date::DatePickerViewModel& picker) {
    // One option must pass both tests. With nothing selected, or only "none" selected, no option
    // does and the date counts as missing.
    return std::none_of(picker.options.begin(), picker.options.end(),
                        [](const auto& option) { return option.selected && option.id != "none"; });
}

// The field's label when it lacks its value; empty otherwise.
std::string missing_label(const Field& field) {
    // The value holds one kind at a time, so at most one branch applies. An empty result means
    // "not missing", which field_labels drops: a required text holding " " gives its label, the
    // same text holding "a" gives nothing.
    if (const auto* text = orvella::get_if<Field::Text>(&field.value)) {
        return text->field.required && blank(text->field.input.content.value)
                   ? text->field.input.label
                   : std::string();
    }
    if (const auto* choice = orvella::get_if<Field::Choice>(&field.value)) {
        return none_selected(*choice->field.options) ? choice->field.label : std::string();
    }
    if (const auto* sentiment = orvella::get_if<Field::Sentiment>(&field.value)) {
        return none_selected(sentiment->field.options) ? sentiment->field.label : std::string();
    }
    if (const auto* date = orvella::get_if<Field::Date>(&field.value)) {
        return no_date(date->field.picker) ? date->field.picker.label : std::string();
    }
    // A custom repetition still being edited is not the form's until it is applied.
    if (const auto* recurrence = orvella::get_if<Field::Recurrence>(&field.value)) {
        return recurrence->field.expression ? recurrence->field.label : std::string();
    }
    // A field of another kind never counts as missing.
    return {};
}

// The field's label when it can lack its value: a required text, a choice, a reaction, a date,
// a repetition.
std::string missable_label(const Field& field) {
    // Only the requirement is tested, not the content, so the result stays the same while the
    // person types. The kinds handled here must cover those of missing_label, or a label could be
    // shown that this list lacks.
    if (const auto* text = orvella::get_if<Field::Text>(&field.value)) {
        return text->field.required ? text->field.input.label : std::string();
    }
    if (const auto* choice = orvella::get_if<Field::Choice>(&field.value)) {
        return choice->field.label;
    }
    if (const auto* sentiment = orvella::get_if<Field::Sentiment>(&field.value)) {
        return sentiment->field.label;
    }
    if (const auto* date = orvella::get_if<Field::Date>(&field.value)) {
        return date->field.picker.label;
    }
    if (const auto* recurrence = orvella::get_if<Field::Recurrence>(&field.value)) {
        return recurrence->field.label;
    }
    return {};
}

// The labels `label_of` gives the form's fields, each once, in the form's order.
std::vector<std::string> field_labels(const view::components::form::FormViewModel& form,
                                      std::string (*label_of)(const Field&)) {
    std::vector<std::string> labels;
    for (const auto& section : form.sections) {
        for (const auto& field : section.fields) {
            auto label = label_of(field);
            // Two fields with the same label give one entry, at the place of the first. A field
            // without a label is left out even when its value is missing, since there is nothing
            // to name it by.
            if (!label.empty() && std::find(labels.begin(), labels.end(), label) == labels.end()) {
                labels.push_back(std::move(label));
            }
        }
    }
    return labels;
}

}  // namespace

// Takes the height a text would wrapped at the width it is given, and draws nothing.
class MissingFieldsLine::Room final : public QWidget {
  public:
    Room() {
        // The width is ignored so that a long text cannot widen the line; the height then follows
        // from whatever width the layout gives.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void set_text(const QString& text) {
        if (text_ != text) {
            text_ = text;
            // Nothing else tells the layout that the wanted height has changed. The same text
            // again causes no new layout pass.
            updateGeometry();
        }
    }
    const QString& text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // The width is raised to at least 1 so that a widget not yet laid out still measures
        // against a valid rectangle, and INT_MAX leaves the height unbounded.
        return text_.isEmpty() ? 0
                               : fontMetrics()
                                     .boundingRect(QRect(0, 0, std::max(1, width), INT_MAX),
                                                   Qt::TextWordWrap, text_)
                                     .height();
    }
    QSize sizeHint() const override { return {0, heightForWidth(width())}; }

  private:
    QString text_;
};

std::vector<std::string> missing_field_labels(const view::components::form::FormViewModel& form) {
    return field_labels(form, &missing_label);
}

std::vector<std::string> missable_field_labels(const view::components::form::FormViewModel& form) {
    return field_labels(form, &missable_label);
}

QString missing_fields_text(const std::vector<std::string>& labels) {
    QStringList texts;
    for (const auto& label : labels) {
        texts << qtext(label);
    }
    // No labels give an empty string, which MissingFieldsLine::apply takes as nothing missing.
    return texts.join(QStringLiteral(", "));
}

MissingFieldsLine::MissingFieldsLine(QWidget* parent)
    : QWidget(parent), mark_(new QLabel), text_(new QLabel), room_(new Room) {
    auto* row = new QGridLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setHorizontalSpacing(style::spacing::label);
    show_mark();
    row->addWidget(mark_, 0, 0, Qt::AlignTop);
    text_->setObjectName(qid(identifiers::form::missing_fields));
    text_->setWordWrap(true);
    // Labels are shown letter for letter: one that contains "<b>" is not read as markup.
    text_->setTextFormat(Qt::PlainText);
    // The text wraps in the width the form's fields give it, never widening it.
    auto policy = text_->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    text_->setSizePolicy(policy);
    style::tint_error(*text_, QPalette::WindowText);
    row->addWidget(text_, 0, 1, Qt::AlignTop);
    // The room shares the text's cell: the line comes and goes in it.
    row->addWidget(room_, 0, 1);
    row->setColumnStretch(1, 1);
    auto kept = mark_->sizePolicy();
    // The hidden mark keeps its column, so the text column has the same width with the mark shown
    // or not and the reserved height is measured at the width the text will get.
    kept.setRetainSizeWhenHidden(true);
    mark_->setSizePolicy(kept);
    mark_->hide();
    // Hidden explicitly, the mark and the text stay away when reserve shows the line around them;
    // only apply brings them up.
    text_->hide();
    hide();
}

void MissingFieldsLine::reserve(const QString& room) {
    room_->set_text(room);
    // True when the line's state is the opposite of what is wanted. isVisibleTo asks whether the
    // line would show if its parent did, so the test also works before the form is on screen.
    if (isVisibleTo(parentWidget()) == room.isEmpty()) {
        setVisible(!room.isEmpty());
    }
}

void MissingFieldsLine::apply(const QString& missing, bool shown) {
    show_label(*text_, missing.toStdString());
    shown = shown && !missing.isEmpty();
    // isHidden reads the label's own flag; isVisible would also be false while the line or its
    // window is not shown. With room reserved and "Context" missing, only the mark and the text
    // change here, as the line itself is already up.
    if (!text_->isHidden() != shown) {
        mark_->setVisible(shown);
        text_->setVisible(shown);
    }
    if (room_->text().isEmpty() && isVisibleTo(parentWidget()) != shown) {
        // Without room kept, the line shows only with its text.
        setVisible(shown);
    }
}

void MissingFieldsLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The pixmap carries its colour in its pixels, so a new palette reaches it only when it is
        // made again.
        show_mark();
    }
}

void MissingFieldsLine::show_mark() {
    mark_->setPixmap(style::tinted(style::icon(style::ShellIcon::Warning), mark_size,
                                   style::error_color(palette())));
}

}  // namespace orvella::kit
