// Runs a Command<E> without the byte interface, for state tests: lists the requests in the order
// they were issued and the events produced, and answers request i with a response.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "app/core/runtime/answer.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/runtime/effect_payload.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "lib/result/result.hpp"

namespace orvella::runtime::testing {

template <class E>
class Probe {
  public:
    explicit Probe(Command<E> command) { run(std::move(command)); }

    // How many requests were issued so far, answered or not.
    std::size_t request_count() const { return requests_.size(); }

    // Whether request i is of kind Request.
    template <class Request>
    bool is_request(std::size_t index) const {
        return requests_.at(index).holds<Request>();
    }

    // The payload of request i, which must be of kind Request.
    template <class Request>
    const Request& request(std::size_t index) const {
        return payload_as<Request>(requests_.at(index));
    }

    // Request i whatever its kind, for helpers that look at every kind in one place.
    const EffectPayload& request_payload(std::size_t index) const { return requests_.at(index); }

    AnswerKind answer_kind(std::size_t index) const { return answers_.at(index).kind(); }

    // Every event produced so far, in order.
    const std::vector<E>& events() const { return events_; }

    // Events produced since the last call.
    std::vector<E> take_events() { return std::exchange(events_, {}); }

    // Answers request i with the answer of its kind; its continuation's command runs at once.
    template <class Response>
    Result<void, ResolveError> answer(std::size_t index, Response response) {
        auto next = answers_.at(index).deliver(EffectPayload::of(std::move(response)));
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
                events_.push_back(std::move(orvella::get<0>(operation)));
            } else {
                auto& request = orvella::get<1>(operation);
                requests_.push_back(std::move(request.effect));
                answers_.push_back(std::move(request.answer));
            }
        }
    }

    std::vector<EffectPayload> requests_;
    std::vector<Answer<E>> answers_;
    std::vector<E> events_;
};

}  // namespace orvella::runtime::testing
