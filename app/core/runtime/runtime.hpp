// The event and command runtime: settles one step at a time under its lock. A step applies an
// event (or delivers an answer), feeds every follow-up event back into the update in order, and
// collects the effect requests that result; the caller routes them after the lock is released.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "app/core/runtime/answer.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/runtime/effect_payload.hpp"
#include "lib/result/result.hpp"

namespace orvella::runtime {

// A request waiting for its answer. The runtime's lock guards the answer; the slot is shared
// between the runtime's caller (a pending-table entry or a worker) and nothing else.
template <class E>
class PendingAnswer {
  public:
    explicit PendingAnswer(Answer<E> answer) : answer_(std::move(answer)) {}

    AnswerKind kind() const { return answer_.kind(); }

  private:
    template <class>
    friend class Runtime;

    Answer<E> answer_;
};

// One request leaving a settled step, with the slot its answer must be delivered to.
template <class E>
struct OutboundRequest {
    EffectPayload effect;
    std::shared_ptr<PendingAnswer<E>> answer;
};

template <class E>
class Runtime {
  public:
    using Update = std::move_only_function<Command<E>(E)>;
    using Outbound = std::vector<OutboundRequest<E>>;

    explicit Runtime(Update update) : update_(std::move(update)) {}

    // Applies the event and everything it leads to; returns the requests to route.
    Outbound process_event(E event) {
        const std::lock_guard lock(mutex_);
        Settling settling;
        settling.events.push_back(std::move(event));
        settle(settling);
        return std::move(settling.outbound);
    }

    // Runs a command issued outside an update (a state's start).
    Outbound process_command(Command<E> command) {
        const std::lock_guard lock(mutex_);
        Settling settling;
        collect(std::move(command), settling);
        settle(settling);
        return std::move(settling.outbound);
    }

    // Delivers one answer to a waiting request and settles what follows.
    Result<Outbound, ResolveError> process_answer(PendingAnswer<E>& pending,
                                                  EffectPayload response) {
        const std::lock_guard lock(mutex_);
        auto next = pending.answer_.deliver(std::move(response));
        if (!next) {
            return Unexpected{next.error()};
        }
        Settling settling;
        collect(std::move(next).value(), settling);
        settle(settling);
        return std::move(settling.outbound);
    }

  private:
    struct Settling {
        std::deque<E> events;
        Outbound outbound;
    };

    void settle(Settling& settling) {
        while (!settling.events.empty()) {
            E event = std::move(settling.events.front());
            settling.events.pop_front();
            collect(update_(std::move(event)), settling);
        }
    }

    static void collect(Command<E> command, Settling& settling) {
        for (auto& operation : std::move(command).take_operations()) {
            if (operation.index() == 0) {
                settling.events.push_back(std::move(orvella::get<0>(operation)));
            } else {
                auto& request = orvella::get<1>(operation);
                settling.outbound.push_back(OutboundRequest<E>{
                    std::move(request.effect),
                    std::make_shared<PendingAnswer<E>>(std::move(request.answer))});
            }
        }
    }

    std::mutex mutex_;
    Update update_;
};

}  // namespace orvella::runtime
