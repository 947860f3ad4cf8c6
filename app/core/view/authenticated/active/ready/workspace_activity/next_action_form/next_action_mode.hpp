// The two ways a form plans a contact's next step, as the shell offers them: a named event on a
// date, or a follow-up on a date. Each choice carries the command that switches the form to it.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/view/components/command.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::next_action_form {

enum class NextActionModeViewModel : std::uint32_t { Event, Deferred };

struct NextActionModeChoiceViewModel {
    std::string label;
    // The form is in this mode; neither choice is while no mode is chosen.
    bool selected = false;
    NextActionModeViewModel value = NextActionModeViewModel::Event;
    // Always enabled, labelled like the choice.
    components::command::Command select;
    friend bool operator==(const NextActionModeChoiceViewModel&,
                           const NextActionModeChoiceViewModel&) = default;
};

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::next_action_form

ORVELLA_WIRE_ENUM(orvella::view::authenticated::active::ready::workspace_activity::
                      next_action_form::NextActionModeViewModel,
                  "NextActionModeViewModel", Event, Deferred);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                         next_action_form::NextActionModeViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::
                         next_action_form::NextActionModeChoiceViewModel);
