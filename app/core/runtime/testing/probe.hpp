// Runs a Command<E> without the byte interface, for state tests: lists the requests in the order
// they were issued and the events produced, and answers request i with a response.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "app/core/effects/effect.hpp"
#include "app/core/runtime/answer.hpp"
#include "app/core/runtime/command.hpp"
#include "lib/result/result.hpp"

namespace orvella::runtime::testing {

template <class E>
class Probe {
  public:
    explicit Probe(Command<E> command) { run(std::move(command)); }

    // Every request issued so far, answered or not, in issue order.
    const std::vector<effects::Effect>& requests() const { return requests_; }

    // The payload of request i, which must be of kind Request.
    template <class Request>
    const Request& request(std::size_t index) const {
        return std::get<Request>(requests_.at(index));
    }

    AnswerKind answer_kind(std::size_t index) const { return answers_.at(index).kind(); }

    // Every event produced so far, in order.
    const std::vector<E>& events() const { return events_; }

    // Events produced since the last call.
    std::vector<E> take_events() { return std::exchange(events_, {}); }

    // Answers request i; its continuation's command runs at once.
    Result<void, ResolveError> answer(std::size_t index, effects::EffectResponse response) {
        auto next = answers_.at(index).deliver(std::move(response));
        if (!next) {
            return Unexpected{next.error()};
        }
        run(std::move(next).value());
        return {};
    }

  private:
    void run(Command<E> command) {
        for (auto& operation : std::move(command).take_operations()) {
            if (operation.index() == 0) {
                events_.push_back(std::move(std::get<0>(operation)));
            } else {
                auto& request = std::get<1>(operation);
                requests_.push_back(std::move(request.effect));
                answers_.push_back(std::move(request.answer));
            }
        }
    }

    std::vector<effects::Effect> requests_;
    std::vector<Answer<E>> answers_;
    std::vector<E> events_;
};

}  // namespace orvella::runtime::testing
