// The value slot of one answer a gathering sub-state waits for. `Cleared` marks a value that was
// found and is being removed (an orphaned secret or file), so the decision waits for the removal.
#pragma once

#include <string>
#include <utility>

#include "lib/variant/variant.hpp"

namespace orvella::model::initializing {

template <class T>
struct InitializationValue {
    struct NotRequested {};
    struct Pending {};
    struct Ready {
        T value;
    };
    struct Cleared {};
    struct Failed {
        std::string message;
    };

    Variant<NotRequested, Pending, Ready, Cleared, Failed> value;

    static InitializationValue pending() { return {Pending{}}; }
    static InitializationValue ready(T answer) { return {Ready{std::move(answer)}}; }
    static InitializationValue cleared() { return {Cleared{}}; }
    static InitializationValue failed(std::string message) { return {Failed{std::move(message)}}; }

    bool is_ready() const { return orvella::holds_alternative<Ready>(value); }

    // The accepted answer; null unless ready.
    const T* ready_value() const {
        const auto* ready = orvella::get_if<Ready>(&value);
        return ready ? &ready->value : nullptr;
    }
    T* ready_value() {
        auto* ready = orvella::get_if<Ready>(&value);
        return ready ? &ready->value : nullptr;
    }

    // The failure's message; null unless failed.
    const std::string* failure() const {
        const auto* failed = orvella::get_if<Failed>(&value);
        return failed ? &failed->message : nullptr;
    }
};

}  // namespace orvella::model::initializing
