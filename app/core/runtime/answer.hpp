// How an effect request is answered, and the slot that holds its continuation until then.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/core/runtime/effect_payload.hpp"
#include "lib/result/result.hpp"

namespace orvella::runtime {

template <class E>
class Command;

// The runtime's refusals when an answer cannot be delivered; the texts are fixed because the
// byte interface reports them verbatim in its fatal errors.
enum class ResolveError { not_expected, concluded };

inline std::string to_string(ResolveError error) {
    switch (error) {
        case ResolveError::not_expected:
            return "Attempted to resolve a request that is not expected to be resolved.";
        case ResolveError::concluded:
            return "Attempted to resolve a request that has concluded.";
    }
    return {};
}

enum class AnswerKind { none, once, stream };

// A request's continuation: turns one answer into the next command. Streams call it once per
// answer until `is_final` says the stream has ended.
template <class E>
class Answer {
  public:
    using Continuation = std::move_only_function<Command<E>(EffectPayload)>;
    using IsFinal = bool (*)(const EffectPayload&);

    static Answer none() { return Answer(AnswerKind::none, nullptr, nullptr); }
    static Answer once(Continuation continuation) {
        return Answer(AnswerKind::once, std::move(continuation), nullptr);
    }
    static Answer stream(Continuation continuation, IsFinal is_final) {
        return Answer(AnswerKind::stream, std::move(continuation), is_final);
    }

    AnswerKind kind() const { return kind_; }

    // Wraps the continuation so the commands it returns are lifted by `lift`.
    template <class E2, class Lift>
    Answer<E2> map(std::shared_ptr<Lift> lift) && {
        if (kind_ == AnswerKind::none) {
            return Answer<E2>::none();
        }
        typename Answer<E2>::Continuation mapped = [inner = std::move(continuation_),
                                                    lift](EffectPayload response) mutable {
            return inner(std::move(response)).template map_with<E2>(lift);
        };
        return kind_ == AnswerKind::once ? Answer<E2>::once(std::move(mapped))
                                         : Answer<E2>::stream(std::move(mapped), is_final_);
    }

    // Delivers one answer. A one-answer continuation is spent afterwards; a stream's is spent
    // once its final answer has been delivered.
    Result<Command<E>, ResolveError> deliver(EffectPayload response) {
        if (kind_ == AnswerKind::none) {
            return Unexpected{ResolveError::not_expected};
        }
        if (!continuation_) {
            return Unexpected{ResolveError::concluded};
        }
        const bool last = kind_ == AnswerKind::once || is_final_(response);
        if (last) {
            auto continuation = std::move(continuation_);
            continuation_ = nullptr;
            return continuation(std::move(response));
        }
        return continuation_(std::move(response));
    }

    bool concluded() const { return kind_ != AnswerKind::none && !continuation_; }

  private:
    Answer(AnswerKind kind, Continuation continuation, IsFinal is_final)
        : kind_(kind), continuation_(std::move(continuation)), is_final_(is_final) {}

    AnswerKind kind_;
    Continuation continuation_;
    IsFinal is_final_;
};

}  // namespace orvella::runtime
