// The identifiers of the next-action form a contact's deactivation or activation can plan, under
// the names the shell's views use for them.
#pragma once

#include <string_view>

#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::style::contact_lifecycle_semantics {

inline constexpr std::string_view next_action_choice =
    identifiers::contact_lifecycle::next_action_choice;
inline constexpr std::string_view next_action_event_input =
    identifiers::contact_lifecycle::next_action_event_input;
inline constexpr std::string_view next_action_date =
    identifiers::contact_lifecycle::next_action_date;

}  // namespace orvella::kit::style::contact_lifecycle_semantics
