// For state tests: one state driven step by step through its update. Each step keeps the state it
// continues with, or the transition it completed with, and runs the step's command in a new probe.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::model::testing {

template <class S, class T, class E>
struct Stepper {
    std::optional<S> state;
    std::optional<T> finished;
    std::optional<runtime::testing::Probe<E>> probe;

    Stepper(S started, runtime::Command<E> command) : state(std::move(started)) {
        probe.emplace(std::move(command));
    }
    // From a start's outcome: its state and its command.
    template <class Started>
    explicit Stepper(Started started)
        : Stepper(std::move(started.state), std::move(started.command)) {}

    // `update` takes the state and returns its dual outcome.
    template <class Update>
    void apply(Update update) {
        auto outcome = update(std::move(*state));
        state.reset();
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            state.emplace(std::move(kept->state));
            probe.emplace(std::move(kept->command));
            return;
        }
        auto& done = orvella::get<1>(outcome.arm);
        finished.emplace(std::move(done.transition));
        probe.emplace(std::move(done.command));
    }

    // The texts of the last step's requests.
    std::vector<std::string> requests() const { return request_texts(*probe); }
};

}  // namespace orvella::model::testing
