// The outcome of a start or update that finishes the state: the transition it hands to its
// parent, and the command of this step, which still runs.
#pragma once

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::state_machine::outcome::completing {

template <class T, class E>
struct CompletingOutcome {
    T transition;
    runtime::Command<E> command;

    // Finishes with a render request.
    static CompletingOutcome rendering(T result) {
        return CompletingOutcome{std::move(result), effects::render<E>()};
    }

    // Finishes with nothing left to run.
    static CompletingOutcome done(T result) {
        return CompletingOutcome{std::move(result), runtime::Command<E>::done()};
    }
};

}  // namespace orvella::state_machine::outcome::completing
