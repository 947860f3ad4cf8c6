// For the start-up states' tests: drives one state through the command test probe. Every command
// the state returns is run at once; its requests join one list in the order they were issued
// (render notifications are counted apart), so a test answers "request i" whichever command
// issued it. Each answer's events are fed back to the state, as the runtime would.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/render.hpp"
#include "app/core/model/initializing/testing/request_lines.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initializing::testing {

template <class E>
class Requests {
  public:
    void run(runtime::Command<E> command) {
        auto& probe =
            *probes_.emplace_back(std::make_unique<runtime::testing::Probe<E>>(std::move(command)));
        take_issued(probe, 0);
    }

    std::size_t size() const { return issued_.size(); }
    std::size_t renders() const { return renders_; }

    std::vector<std::string> described() const {
        std::vector<std::string> lines;
        for (const auto& [probe, index] : issued_) {
            lines.push_back(describe(probe->request_payload(index)));
        }
        return lines;
    }

    template <class Request>
    const Request& at(std::size_t i) const {
        const auto& [probe, index] = issued_.at(i);
        return probe->template request<Request>(index);
    }

    // Answers request i; returns the events its continuation produced. The requests it issued
    // are numbered after every earlier one.
    template <class Response>
    std::vector<E> answer(std::size_t i, Response response) {
        const auto [probe, index] = issued_.at(i);
        const auto before = probe->request_count();
        EXPECT_TRUE(probe->answer(index, std::move(response))) << "request " << i;
        take_issued(*probe, before);
        return probe->take_events();
    }

  private:
    void take_issued(runtime::testing::Probe<E>& probe, std::size_t from) {
        for (std::size_t i = from; i < probe.request_count(); ++i) {
            if (probe.template is_request<effects::RenderOperation>(i)) {
                ++renders_;
            } else {
                issued_.push_back({&probe, i});
            }
        }
    }

    struct Issued {
        runtime::testing::Probe<E>* probe;
        std::size_t index;
    };
    std::vector<std::unique_ptr<runtime::testing::Probe<E>>> probes_;
    std::vector<Issued> issued_;
    std::size_t renders_ = 0;
};

// A state S with events E that completes with T.
template <class S, class T, class E>
class Machine {
  public:
    using Outcome = state_machine::outcome::dual::Outcome<S, T, E>;
    using Update = std::function<Outcome(S, E)>;

    Machine(state_machine::outcome::continuing::ContinuingOutcome<S, E> started, Update update)
        : update_(std::move(update)) {
        state_.emplace(std::move(started.state));
        requests.run(std::move(started.command));
    }
    Machine(Outcome started, Update update) : update_(std::move(update)) {
        apply(std::move(started));
    }

    void send(E event) {
        if (!state_) {
            ADD_FAILURE() << "event after the state completed";
            return;
        }
        auto state = std::move(*state_);
        state_.reset();
        apply(update_(std::move(state), std::move(event)));
    }

    template <class Response>
    void answer(std::size_t i, Response response) {
        for (auto& event : requests.answer(i, std::move(response))) {
            send(std::move(event));
        }
    }

    bool completed() const { return result_.has_value(); }
    const T& result() const { return *result_; }
    S& state() { return *state_; }

    Requests<E> requests;

  private:
    void apply(Outcome outcome) {
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            state_.emplace(std::move(kept->state));
            requests.run(std::move(kept->command));
        } else {
            auto& finished = orvella::get<1>(outcome.arm);
            ASSERT_FALSE(result_.has_value()) << "completed twice";
            result_.emplace(std::move(finished.transition));
            requests.run(std::move(finished.command));
        }
    }

    Update update_;
    std::optional<S> state_;
    std::optional<T> result_;
};

}  // namespace orvella::model::initializing::testing
