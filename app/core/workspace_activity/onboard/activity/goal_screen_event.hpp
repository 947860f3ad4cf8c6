// The goal step's events: pick a goal, go on with it, or go back.
#pragma once

#include "app/core/workspace_activity/onboard/goal_value.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::onboard::goal_screen {

using goal::Goal;

// Holds one event at a time. Only Select carries data, because Proceed and Back act on the goal
// the screen already has selected.
struct GoalScreenEvent {
    struct Select {
        Goal goal = Goal::AttractCustomers;
        friend bool operator==(const Select&, const Select&) = default;
    };
    struct Proceed {
        friend bool operator==(const Proceed&, const Proceed&) = default;
    };
    struct Back {
        friend bool operator==(const Back&, const Back&) = default;
    };
    Variant<Select, Proceed, Back> value;
    friend bool operator==(const GoalScreenEvent&, const GoalScreenEvent&) = default;
};

}  // namespace orvella::workspace_activity::onboard::goal_screen

// The names stand in the order of the alternatives in `value`, and 3 is their count, so adding or
// moving an event means changing both places together.
ORVELLA_WIRE_VARIANT(orvella::workspace_activity::onboard::goal_screen::GoalScreenEvent,
                     "GoalScreenEvent", 3, select, proceed, back);
