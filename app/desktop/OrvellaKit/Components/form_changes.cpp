/*
 * Detects the first edit of a form by remembering each field's first model under its id and
 * comparing later models with it. The comparison goes from the field to its kind, and from there
 * to the parts of that kind that hold a value. Once a difference is found the answer is latched.
 */
#include "app/desktop/OrvellaKit/Components/form_changes.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "app/desktop/OrvellaKit/Components/form_view.hpp"

namespace orvella::kit {
namespace {

using FieldModel = view::components::form::FormFieldViewModel;

// Flags are compared by position: moving the pick from the first of two options to the second
// turns {true, false} into {false, true}.
template <class Options>
std::vector<bool> selections_of(const Options& options) {
    std::vector<bool> selected;
    selected.reserve(options.size());
    for (const auto& option : options) {
        selected.push_back(option.selected);
    }
    return selected;
}

// The date chosen, and a date being typed.
bool same_date(const view::components::date::DatePickerViewModel& first,
               const view::components::date::DatePickerViewModel& now) {
    // No custom date and an empty custom date both read as "", so merely opening the custom entry
    // is no change.
    const auto typed = [](const view::components::date::DatePickerViewModel& picker) {
        return picker.custom ? picker.custom->value : std::string();
    };
    const auto chosen = [](const view::components::date::DatePickerViewModel& picker) {
        const auto found = std::find_if(picker.options.begin(), picker.options.end(),
                                        [](const auto& option) { return option.selected; });
        return found != picker.options.end() ? found->id : std::string();
    };
    return chosen(first) == chosen(now) && typed(first) == typed(now);
}

// The kind is settled at compile time. The last branch takes whatever kind is not named above it,
// so such a kind must have an editor with a preview.
template <class Kind>
bool same_kind_value(const Kind& first, const Kind& now) {
    if constexpr (std::is_same_v<Kind, FieldModel::Text>) {
        return first.field.input.content.value == now.field.input.content.value;
    } else if constexpr (std::is_same_v<Kind, FieldModel::Choice>) {
        return selections_of(*first.field.options) == selections_of(*now.field.options);
    } else if constexpr (std::is_same_v<Kind, FieldModel::Sentiment>) {
        return selections_of(first.field.options) == selections_of(now.field.options);
    } else if constexpr (std::is_same_v<Kind, FieldModel::Date>) {
        return same_date(first.field.picker, now.field.picker);
    } else if constexpr (std::is_same_v<Kind, FieldModel::Recurrence>) {
        const auto typed = [](const FieldModel::Recurrence& recurrence) {
            return recurrence.field.expression ? recurrence.field.expression->input.content.value
                                               : std::string();
        };
        return first.field.selected == now.field.selected &&
               first.field.starting == now.field.starting &&
               first.field.ending == now.field.ending && typed(first) == typed(now);
    } else {
        return first.field.editor.preview == now.field.editor.preview;
    }
}

bool same_value(const FieldModel& first, const FieldModel& now) {
    // The visit below reads the new value as the first one's kind, so both must hold the same kind
    // before it runs.
    if (first.value.index() != now.value.index()) {
        return false;
    }
    return orvella::visit(
        [&now](const auto& kind) {
            return same_kind_value(kind, orvella::get<std::decay_t<decltype(kind)>>(now.value));
        },
        first.value);
}

}  // namespace

bool FormChanges::changed(const view::components::form::FormViewModel& form) {
    if (changed_) {
        return true;
    }
    for (const auto& section : form.sections) {
        for (const auto& field : section.fields) {
            // Inserts only when the id is new, so a known field keeps its first value. A text
            // first seen as "Ann" and now "Anna" is a change, and typing it back to "Ann" later
            // still answers true.
            const auto [first, added] = first_.try_emplace(form_field_id(field), field);
            if (!added && !same_value(first->second, field)) {
                changed_ = true;
                // The latch answers every later call before the map is read, so the stored models
                // can go.
                first_.clear();
                return true;
            }
        }
    }
    return false;
}

}  // namespace orvella::kit
