// The checkpointed workflows (lock, passphrase change) read every storage and keychain answer the
// same way: a failure case carries the message the workflow stops with.
#pragma once

#include <optional>
#include <string>

#include "lib/variant/variant.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::checkpoints {

// The message of a failed answer; none when it succeeded.
template <class Response>
std::optional<std::string> answer_failure(const Response& response) {
    std::optional<std::string> message;
    orvella::visit(
        [&](const auto& answer) {
            if constexpr (requires { answer.message; }) {
                message = answer.message;
            }
        },
        response.value);
    return message;
}

}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::checkpoints
