// The one policy for events that reach a state which cannot take them (answers that arrive after
// their state was left, input meant for another screen): warn, drop the event, keep the state.
#pragma once

#include <fmt/core.h>

#include <concepts>
#include <string>
#include <utility>

#include "app/core/runtime/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::state_machine::route {

namespace detail {

template <class Message>
std::string ignoring_event(Message& message) {
    if constexpr (std::invocable<Message&>) {
        return fmt::format("{}, ignoring event", message());
    } else {
        return fmt::format("{}, ignoring event", message);
    }
}

}  // namespace detail

// `message` says, in the caller's words, why the event cannot be taken here: any text, or a
// callable producing it. It is formatted only when the warning is written. The caller returns
// its state unchanged with the finished command.
template <class E, class Message>
runtime::Command<E> invalid(Message&& message) {
    ORVELLA_LOG_WARN("state_machine::route", detail::ignoring_event(message));
    return runtime::Command<E>::done();
}

}  // namespace orvella::state_machine::route
