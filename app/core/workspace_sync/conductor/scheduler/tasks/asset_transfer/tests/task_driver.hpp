// For the asset tasks' tests: drives one task through the probe. Requests stay outstanding until
// a test answers them, by the end of their text ("pending.upload", "assets/<id>"), in whatever
// order the test chooses; each answer's event goes straight into the task's update.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_failure.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks::testing {

template <class State, class Event, class Completion>
class TaskDriver {
  public:
    using Outcome = state_machine::outcome::dual::Outcome<State, Completion, Event>;
    using Started = state_machine::outcome::continuing::ContinuingOutcome<State, Event>;
    using Update = std::function<Outcome(State, Event)>;

    TaskDriver(Started started, Update update) : update_(std::move(update)) {
        state_.emplace(std::move(started.state));
        absorb(std::move(started.command));
    }

    // The texts of the requests not answered yet, in the order they were issued.
    std::vector<std::string> outstanding() const {
        std::vector<std::string> texts;
        for (const auto& request : outstanding_) {
            texts.push_back(request.text);
        }
        return texts;
    }

    // The payload of the outstanding request whose text ends with `suffix`.
    template <class Request>
    const Request& request(std::string_view suffix) const {
        const auto& found = outstanding_.at(find(suffix));
        return found.probe->template request<Request>(found.index);
    }

    template <class Response>
    void answer(std::string_view suffix, Response response) {
        const auto position = find(suffix);
        const auto found = outstanding_.at(position);
        outstanding_.erase(outstanding_.begin() + static_cast<std::ptrdiff_t>(position));
        ASSERT_TRUE(found.probe->answer(found.index, std::move(response))) << found.text;
        for (auto& event : found.probe->take_events()) {
            feed(std::move(event));
        }
    }

    // Hands an event to the task as if an answer had produced it.
    void feed(Event event) {
        ASSERT_TRUE(state_.has_value()) << "the task had already finished";
        auto outcome = update_(std::move(*state_), std::move(event));
        state_.reset();
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            state_.emplace(std::move(kept->state));
            absorb(std::move(kept->command));
        } else {
            auto& finished = orvella::get<1>(outcome.arm);
            completion_.emplace(std::move(finished.transition));
            absorb(std::move(finished.command));
        }
    }

    bool finished() const { return completion_.has_value(); }
    const State& state() const { return *state_; }
    const Completion& completion() const { return *completion_; }

  private:
    using Probe = runtime::testing::Probe<Event>;
    struct Outstanding {
        Probe* probe;
        std::size_t index;
        std::string text;
    };

    std::size_t find(std::string_view suffix) const {
        for (std::size_t position = 0; position < outstanding_.size(); ++position) {
            if (outstanding_[position].text.ends_with(suffix)) {
                return position;
            }
        }
        ADD_FAILURE() << "no outstanding request ends with " << suffix;
        return outstanding_.size();
    }

    void absorb(runtime::Command<Event> command) {
        probes_.push_back(std::make_unique<Probe>(std::move(command)));
        auto* probe = probes_.back().get();
        for (std::size_t index = 0; index < probe->request_count(); ++index) {
            outstanding_.push_back({probe, index, model::testing::request_text(*probe, index)});
        }
        for (auto& event : probe->take_events()) {
            feed(std::move(event));
        }
    }

    Update update_;
    std::optional<State> state_;
    std::optional<Completion> completion_;
    std::vector<std::unique_ptr<Probe>> probes_;
    std::vector<Outstanding> outstanding_;
};

// "completed", "retry", or the failure's text: what a test compares a completion with.
template <class Completion>
std::string completion_text(const Completion& completion) {
    if (const auto* failed = orvella::get_if<typename Completion::Failed>(&completion.value)) {
        return completion::to_string(failed->failure);
    }
    return orvella::holds_alternative<typename Completion::Completed>(completion.value)
               ? "completed"
               : "retry";
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks::testing
