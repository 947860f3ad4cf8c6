/*
 * Turns the core's form options and recurrence choices into the one ChoiceOption that the choice
 * controls draw, and tells of a converted list where its selection is and whether it offers
 * anything to choose.
 */
#include "app/desktop/OrvellaKit/Components/choice_option.hpp"

#include <algorithm>

namespace orvella::kit {

ChoiceOption choice_option(const view::components::form::FormChoiceOptionViewModel& option) {
    return {option.label, option.selected, option.select, option.select.has_value(),
            option.id,    option.color,    option.help};
}

ChoiceOption choice_option(
    const view::authenticated::active::ready::workspace_activity::active::RecurrenceChoiceViewModel&
        option) {
    using Selection = workspace_activity::workflows::action::RecurrenceSelection;
    std::string identifier = "none";
    if (const auto* chosen = orvella::get_if<Selection::Selected>(&option.value.value)) {
        identifier = chosen->expression;
    } else if (orvella::holds_alternative<Selection::Custom>(option.value.value)) {
        identifier = "custom";
    }
    // Enabled is fixed to true here, where a form option derives it from having an event; a
    // recurrence choice brings no colour and no help.
    return {option.label,          option.selected, option.select, true,
            std::move(identifier), std::nullopt,    std::nullopt};
}

std::optional<std::size_t> selected_position(const std::vector<ChoiceOption>& options) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [](const ChoiceOption& option) { return option.selected; });
    if (found == options.end()) {
        return std::nullopt;
    }
    // With the second of three options selected this gives 1. No selection gives no value, since 0
    // would mean the first option.
    return static_cast<std::size_t>(found - options.begin());
}

// False for an empty list.
bool any_enabled(const std::vector<ChoiceOption>& options) {
    return std::any_of(options.begin(), options.end(),
                       [](const ChoiceOption& option) { return option.enabled; });
}

}  // namespace orvella::kit
