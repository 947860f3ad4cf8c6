// Command<E>: the unit of work a state hands back. An ordered list of operations, each either an
// event to feed back at once or an effect request with the continuation that turns its answer
// into another Command<E>. Commands are move-only values; `map` lifts a child's command into its
// parent's event type, `and_then`-style sequencing is a continuation returning the next command.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/core/runtime/answer.hpp"
#include "app/core/runtime/effect_payload.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::runtime {

// The event type of commands that never produce an event (render-only outcomes).
struct Never {
    Never() = delete;
};

template <class E>
class Command {
  public:
    struct Request {
        EffectPayload effect;
        Answer<E> answer;
    };
    using Operation = Variant<E, Request>;

    Command() = default;
    Command(Command&&) noexcept = default;
    Command& operator=(Command&&) noexcept = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // A command that does nothing.
    static Command done() { return Command(); }

    static Command event(E event) {
        Command command;
        command.operations_.emplace_back(std::in_place_index<0>, std::move(event));
        return command;
    }

    // Only the typed builders of the effects layer call this, so a continuation always receives
    // the answer its request expects.
    static Command request(EffectPayload effect, Answer<E> answer) {
        Command command;
        command.operations_.emplace_back(std::in_place_index<1>,
                                         Request{std::move(effect), std::move(answer)});
        return command;
    }

    // Runs the given commands together, keeping their order.
    template <std::same_as<Command>... Commands>
    static Command all(Commands&&... commands) {
        Command combined;
        (combined.append(std::move(commands)), ...);
        return combined;
    }

    // Appends `other`'s operations after this command's.
    Command& append(Command other) {
        if (operations_.empty()) {
            operations_ = std::move(other.operations_);
        } else {
            operations_.reserve(operations_.size() + other.operations_.size());
            for (auto& operation : other.operations_) {
                operations_.push_back(std::move(operation));
            }
        }
        return *this;
    }

    // Lifts every event this command produces, now or after any answer, through `lift`.
    template <class Lift>
    auto map(Lift lift) && {
        using E2 = std::remove_cvref_t<std::invoke_result_t<Lift&, E>>;
        return std::move(*this).template map_with<E2>(std::make_shared<Lift>(std::move(lift)));
    }

    // The same, for a lift shared by every continuation of the command.
    template <class E2, class Lift>
    Command<E2> map_with(const std::shared_ptr<Lift>& lift) && {
        Command<E2> mapped;
        for (auto& operation : operations_) {
            if (operation.index() == 0) {
                mapped.push(typename Command<E2>::Operation(
                    std::in_place_index<0>, (*lift)(std::move(orvella::get<0>(operation)))));
            } else {
                auto& request = orvella::get<1>(operation);
                mapped.push(typename Command<E2>::Operation(
                    std::in_place_index<1>, typename Command<E2>::Request{
                                                std::move(request.effect),
                                                std::move(request.answer).template map<E2>(lift)}));
            }
        }
        return mapped;
    }

    bool is_done() const { return operations_.empty(); }
    std::size_t size() const { return operations_.size(); }

    std::vector<Operation> take_operations() && { return std::move(operations_); }

    void push(Operation operation) { operations_.push_back(std::move(operation)); }

  private:
    std::vector<Operation> operations_;
};

// A command without events can be placed in any state's outcome.
template <class E>
Command<E> lift_never(Command<Never> command) {
    return std::move(command).map([](Never never) -> E {
        // Never has no values: this body cannot run.
        static_cast<void>(never);
        __builtin_unreachable();
    });
}

}  // namespace orvella::runtime
