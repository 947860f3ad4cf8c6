// The document runtime reset as the start-up states keep its answer: absent error means done.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "app/core/effects/document/command.hpp"

namespace orvella::model {

inline std::optional<effects::document::DocumentRuntimeError> reset_error(
    effects::document::ResetRuntimeResponse response) {
    if (auto* error = std::get_if<effects::document::DocumentRuntimeError>(&response.result)) {
        return std::move(*error);
    }
    return std::nullopt;
}

// Resets the document runtime; the continuation receives the error, absent when it was done.
template <class E, class F>
runtime::Command<E> reset_document_runtime(F continuation) {
    return effects::document::command::reset_runtime<E>(
        [continuation = std::move(continuation)](effects::document::ResetRuntimeResponse response) {
            return continuation(reset_error(std::move(response)));
        });
}

}  // namespace orvella::model
