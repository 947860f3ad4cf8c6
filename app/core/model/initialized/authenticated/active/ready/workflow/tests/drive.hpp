// For the account workflows' tests: one workflow driven event by event through its update. Each
// step keeps its own probe, so requests issued together can be answered in any order, and an
// answer's event is fed straight back into the workflow.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/http/http.hpp"
#include "app/core/model/testing/request_text.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/runtime/testing/probe.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::testing {

inline effects::http::HttpResult reply(std::uint16_t status, const std::string& body = "null") {
    return {effects::http::HttpResult::Ok{{status, {}, {body.begin(), body.end()}}}};
}

inline effects::http::HttpResult unreachable() {
    return {effects::http::HttpResult::Err{{effects::http::HttpError::Io{"offline"}}}};
}

template <class W, class T, class E>
class Drive {
  public:
    using Probe = runtime::testing::Probe<E>;
    using Update = std::function<typename W::Outcome(W, E)>;

    Drive(W started, runtime::Command<E> command, Update update) : update_(std::move(update)) {
        workflow.emplace(std::move(started));
        steps_.push_back(std::make_unique<Probe>(std::move(command)));
    }

    void send(E event) {
        ASSERT_TRUE(workflow.has_value()) << "the workflow has completed";
        auto outcome = update_(std::move(*workflow), std::move(event));
        workflow.reset();
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            workflow.emplace(std::move(kept->state));
            steps_.push_back(std::make_unique<Probe>(std::move(kept->command)));
            return;
        }
        auto& done = orvella::get<1>(outcome.arm);
        completion.emplace(std::move(done.transition));
        steps_.push_back(std::make_unique<Probe>(std::move(done.command)));
    }

    // Answers request `index` of a step (the last one unless given) and feeds back its event.
    template <class Response>
    void answer(std::size_t index, Response response, std::size_t step) {
        auto& probe = *steps_.at(step);
        ASSERT_TRUE(probe.answer(index, std::move(response)).has_value());
        auto events = probe.take_events();
        ASSERT_EQ(events.size(), 1U);
        send(std::move(events.front()));
    }
    template <class Response>
    void answer(std::size_t index, Response response) {
        answer(index, std::move(response), steps_.size() - 1);
    }
    // Answers the last step's first request.
    template <class Response>
    void answer(Response response) {
        answer(0, std::move(response));
    }
    // Answers the last step's first request, whose command goes on with a second request, then
    // that one.
    template <class First, class Second>
    void answer_in_turn(First first, Second second) {
        auto& probe = *steps_.back();
        ASSERT_TRUE(probe.answer(0, std::move(first)).has_value());
        ASSERT_TRUE(probe.take_events().empty());
        answer(1, std::move(second));
    }

    std::size_t last_step() const { return steps_.size() - 1; }
    const Probe& probe() const { return *steps_.back(); }
    // The last step's requests as texts ("render", "POST v2/client/admit", ...).
    std::vector<std::string> requests() const { return model::testing::request_texts(probe()); }
    // The body of the last step's request `index`, an HTTP request.
    std::string body(std::size_t index = 0) const {
        const auto& bytes = probe().template request<effects::http::HttpEffect>(index).request.body;
        return {bytes.begin(), bytes.end()};
    }

    std::optional<W> workflow;
    std::optional<T> completion;

  private:
    Update update_;
    std::vector<std::unique_ptr<Probe>> steps_;
};

// One step of a workflow that commits by checkpoints: the request it must issue and the answer
// that moves it on.
template <class D>
struct Step {
    std::string request;
    std::function<void(D&)> answer;
};

template <class D, class Response>
Step<D> step(std::string request, Response response) {
    return {std::move(request), [response](D& drive) { drive.answer(response); }};
}

// The workflow's stage when it is `S`; none once the workflow completed or stands elsewhere.
template <class S, class D>
const S* stage_of(const D& drive) {
    return drive.workflow ? orvella::get_if<S>(&drive.workflow->stage().value) : nullptr;
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::testing
