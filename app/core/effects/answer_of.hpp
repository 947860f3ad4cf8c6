// How each request kind is answered. The primary templates know no kind: every capability
// declares its own answer beside its request type, so the builders need not see the whole list.
#pragma once

#include <type_traits>

namespace orvella::effects {

struct NoAnswer {};

// Specialized for every request kind with `using type = <its answer>`.
template <class Request>
struct AnswerOf;

#define ORVELLA_EFFECT_ANSWER(Request, Response) \
    template <>                                  \
    struct orvella::effects::AnswerOf<Request> { \
        using type = Response;                   \
    }

template <class Request>
using AnswerOfT = typename AnswerOf<Request>::type;

// Notifications (render, command feed) are never answered.
template <class Request>
inline constexpr bool is_notification = std::is_same_v<AnswerOfT<Request>, NoAnswer>;

// A kind answered by a series of answers until one reports `is_final()`.
template <class Request>
inline constexpr bool answered_by_stream = false;

}  // namespace orvella::effects
