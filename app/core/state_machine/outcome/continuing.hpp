// The outcome of a start or update after which the state stays: the (possibly changed) state and
// the command of this step.
#pragma once

#include <type_traits>
#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::state_machine::outcome::continuing {

template <class S, class E>
struct ContinuingOutcome {
    S state;
    runtime::Command<E> command;

    // Keeps the state and asks the shell to read the view model again.
    static ContinuingOutcome rendering(S kept) {
        return ContinuingOutcome{std::move(kept), effects::render<E>()};
    }

    // Lifts the command's events into a parent's event type; the state is untouched.
    template <class Lift>
    auto map_event(Lift lift) && {
        using E2 = std::remove_cvref_t<std::invoke_result_t<Lift&, E>>;
        return ContinuingOutcome<S, E2>{std::move(state), std::move(command).map(std::move(lift))};
    }

    // Wraps the state into a parent's state; the command is untouched.
    template <class Map>
    auto map_value(Map map) && {
        using S2 = std::remove_cvref_t<std::invoke_result_t<Map&, S&&>>;
        return ContinuingOutcome<S2, E>{map(std::move(state)), std::move(command)};
    }
};

}  // namespace orvella::state_machine::outcome::continuing
