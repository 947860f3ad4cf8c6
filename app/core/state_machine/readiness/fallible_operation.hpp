// The readiness slot of one outstanding request that may fail: in progress until its answer
// arrives, then done with the answer's value or error. A state that waits for several answers
// keeps one slot per request and moves on once none is in progress.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/core/state_machine/readiness/operation.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/quoted_text.hpp"

namespace orvella::state_machine::readiness {

template <class T = void, class E = std::string>
struct FallibleOperation {
    struct InProgress {
        friend bool operator==(const InProgress&, const InProgress&) = default;
    };
    struct Done {
        Result<T, E> result;
        friend bool operator==(const Done&, const Done&) = default;
    };

    Variant<InProgress, Done> value;

    static FallibleOperation in_progress() { return FallibleOperation{InProgress{}}; }
    static FallibleOperation done(Result<T, E> result) {
        return FallibleOperation{Done{std::move(result)}};
    }
    static FallibleOperation failed(E error) { return done(Unexpected<E>(std::move(error))); }

    bool is_in_progress() const { return value.index() == 0; }

    // The answer's result; null while in progress.
    const Result<T, E>* result() const {
        const auto* done_slot = orvella::get_if<Done>(&value);
        return done_slot ? &done_slot->result : nullptr;
    }

    friend bool operator==(const FallibleOperation&, const FallibleOperation&) = default;
};

namespace detail {

template <class E>
std::string error_text(const E& error) {
    if constexpr (std::convertible_to<const E&, std::string_view>) {
        return std::string(std::string_view(error));
    } else {
        return to_string(error);
    }
}

template <class V>
std::string debug_text(const V& value) {
    if constexpr (std::convertible_to<const V&, std::string_view>) {
        std::string out;
        wire::append_quoted(out, value);
        return out;
    } else {
        return debug_string(value);
    }
}

template <class V>
std::string debug_text(const std::optional<V>& value) {
    return value ? "Some(" + debug_text(*value) + ")" : "None";
}

template <class T, class E>
std::string result_debug_text(const Result<T, E>& result) {
    if (!result) {
        return "Err(" + debug_text(result.error()) + ")";
    }
    if constexpr (std::is_void_v<T>) {
        return "Ok(())";
    } else {
        return "Ok(" + debug_text(result.value()) + ")";
    }
}

}  // namespace detail

// "in progress", "complete" or "failed: " and the error's text; used in log records.
template <class T, class E>
std::string to_string(const FallibleOperation<T, E>& slot) {
    const auto* result = slot.result();
    if (!result) {
        return detail::in_progress_text;
    }
    return *result ? detail::complete_text : "failed: " + detail::error_text(result->error());
}

// "InProgress", or "Done" and the result's debug text in parentheses.
template <class T, class E>
std::string debug_string(const FallibleOperation<T, E>& slot) {
    const auto* result = slot.result();
    return result ? "Done(" + detail::result_debug_text(*result) + ")" : "InProgress";
}

}  // namespace orvella::state_machine::readiness
