// For sync task tests: runs a task's state machine one answer at a time. Each step answers the
// one request the task has out, hands the event it produced to the task's update, and keeps the
// next state and its command, or the completion.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {

template <class State, class Event, class Completion>
class OutcomeDriver {
  public:
    using Outcome = state_machine::outcome::dual::Outcome<State, Completion, Event>;
    using Update = std::function<Outcome(State, Event)>;

    OutcomeDriver(state_machine::outcome::continuing::ContinuingOutcome<State, Event> started,
                  Update update)
        : update_(std::move(update)),
          state_(std::move(started.state)),
          probe_(std::make_unique<runtime::testing::Probe<Event>>(std::move(started.command))) {}

    bool running() const { return state_.has_value(); }
    State& state() { return *state_; }
    const Completion& completion() const { return *completion_; }
    const runtime::testing::Probe<Event>& probe() const { return *probe_; }

    // The requests the last step issued, as texts.
    std::vector<std::string> requests() const { return model::testing::request_texts(*probe_); }

    // Answers the outstanding request; returns the requests of the step that follows.
    template <class Response>
    std::vector<std::string> answer(Response response) {
        EXPECT_TRUE(probe_->answer(0, std::move(response)));
        return deliver(std::move(probe_->take_events().at(0)));
    }

    std::vector<std::string> deliver(Event event) {
        auto outcome = update_(std::move(*state_), std::move(event));
        state_.reset();
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            state_.emplace(std::move(kept->state));
            probe_ = std::make_unique<runtime::testing::Probe<Event>>(std::move(kept->command));
        } else {
            auto& finished = orvella::get<1>(outcome.arm);
            completion_.emplace(std::move(finished.transition));
            probe_ = std::make_unique<runtime::testing::Probe<Event>>(std::move(finished.command));
        }
        return requests();
    }

  private:
    Update update_;
    std::optional<State> state_;
    std::optional<Completion> completion_;
    std::unique_ptr<runtime::testing::Probe<Event>> probe_;
};

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
