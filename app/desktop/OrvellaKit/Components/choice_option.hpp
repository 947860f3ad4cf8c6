// One option of a choice field as both choice controls (the menu and the row of segments) read
// it: its text, whether the core has it selected, the event that chooses it, and its identity.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/color.hpp"
#include "app/core/view/components/form/form.hpp"
#include "lib/wire/boxed.hpp"

namespace orvella::kit {

struct ChoiceOption {
    std::string label;
    bool selected = false;
    std::optional<wire::Boxed<model::Event>> select;
    // Can be chosen; by default exactly when it has an event.
    bool enabled = false;
    // Stable identity, the end of the option's accessibility identifier.
    std::string identifier;
    // The colour role that tints the control while this option is selected.
    std::optional<view::color::AppColor> color;
    // Explains the option; a tool tip.
    std::optional<std::string> help;
};

ChoiceOption choice_option(const view::components::form::FormChoiceOptionViewModel& option);
// The identifier is "none", "custom" or the recurrence's own text.
ChoiceOption choice_option(
    const view::authenticated::active::ready::workspace_activity::active::RecurrenceChoiceViewModel&
        option);

template <class Option>
std::vector<ChoiceOption> choice_options(const std::vector<Option>& options) {
    std::vector<ChoiceOption> converted;
    converted.reserve(options.size());
    for (const auto& option : options) {
        converted.push_back(choice_option(option));
    }
    return converted;
}

// The position of the first selected option.
std::optional<std::size_t> selected_position(const std::vector<ChoiceOption>& options);
// True when some option can be chosen.
bool any_enabled(const std::vector<ChoiceOption>& options);

}  // namespace orvella::kit
