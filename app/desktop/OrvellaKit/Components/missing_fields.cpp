#include "app/desktop/OrvellaKit/Components/missing_fields.hpp"

#include <QStringList>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/qt_text.hpp"

namespace orvella::kit {
namespace {

using Field = view::components::form::FormFieldViewModel;

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

template <class Options>
bool none_selected(const Options& options) {
    return std::none_of(options.begin(), options.end(),
                        [](const auto& option) { return option.selected; });
}

// The picker's "none" option is the one that leaves the field without a date.
bool no_date(const view::components::date::DatePickerViewModel& picker) {
    return std::none_of(picker.options.begin(), picker.options.end(),
                        [](const auto& option) { return option.selected && option.id != "none"; });
}

// The field's label when it lacks its value; empty otherwise.
std::string missing_label(const Field& field) {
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
    return {};
}

}  // namespace

std::vector<std::string> missing_field_labels(const view::components::form::FormViewModel& form) {
    std::vector<std::string> labels;
    for (const auto& section : form.sections) {
        for (const auto& field : section.fields) {
            auto label = missing_label(field);
            if (!label.empty() && std::find(labels.begin(), labels.end(), label) == labels.end()) {
                labels.push_back(std::move(label));
            }
        }
    }
    return labels;
}

QString missing_fields_text(const std::vector<std::string>& labels) {
    QStringList texts;
    for (const auto& label : labels) {
        texts << qtext(label);
    }
    return texts.join(QStringLiteral(", "));
}

}  // namespace orvella::kit
