/*
 * Classifies the document worker's errors and words them twice, as a readable sentence and as a
 * debug form. The cases that carry a message share one path: `message_of` finds the text, and the
 * variant's index picks the prefix or name from a table. `UnsupportedSchema` has no message and is
 * worded from its schema versions once `message_of` has returned null.
 */
#include "app/core/effects/document/runtime_error.hpp"

#include <array>
#include <string_view>

#include "lib/wire/quoted_text.hpp"

namespace orvella::effects::document {

namespace {

// Indexed by the message cases' place in the case order.
constexpr std::array<std::string_view, 6> message_case_names{"Decrypt", "Hydrate", "Reconcile",
                                                             "Encrypt", "Runtime", "StaleSession"};
// Same order as the names above. There is no entry for `UnsupportedSchema`, so index it only after
// `message_of` has found a message.
constexpr std::array<std::string_view, 6> message_case_prefixes{
    "decrypt: ", "hydrate: ", "reconcile: ", "encrypt: ", "runtime: ", "stale session: "};

// The message of a message case; nothing for UnsupportedSchema.
const std::string* message_of(const DocumentRuntimeError& error) {
    return orvella::visit(
        [](const auto& held) -> const std::string* {
            // Chosen at compile time by the presence of a `message` member. A new case with one is
            // picked up here by itself, but needs its entry in both tables too. The pointer is
            // valid only as long as the error.
            if constexpr (requires { held.message; }) {
                return &held.message;
            } else {
                return nullptr;
            }
        },
        error.value);
}

}  // namespace

bool DocumentRuntimeError::is_undecodable() const {
    // A decrypt failure counts unless its reason is `NoMatchingKeys`, so one error is never both
    // undecodable and a key mismatch.
    return (orvella::holds_alternative<Decrypt>(value) && !is_key_mismatch()) ||
           orvella::holds_alternative<Hydrate>(value);
}

bool DocumentRuntimeError::is_key_mismatch() const {
    const auto* decrypt = orvella::get_if<Decrypt>(&value);
    return decrypt != nullptr && decrypt->reason == DecryptReason::NoMatchingKeys;
}

std::string DocumentRuntimeError::to_string() const {
    if (const auto* message = message_of(*this)) {
        return std::string(message_case_prefixes[value.index()]) + *message;
    }
    const auto& schema = orvella::get<UnsupportedSchema>(value);
    // The required version is left out of this text, while `debug_string` prints it in either
    // case.
    if (schema.newer_save) {
        return "workspace saved in a format newer than this app reads (supported schema: " +
               documents::workspace::to_string(schema.supported) + ")";
    }
    return "workspace schema " + documents::workspace::to_string(schema.required) +
           " requires a newer app (supported schema: " +
           documents::workspace::to_string(schema.supported) + ")";
}

std::string DocumentRuntimeError::debug_string() const {
    if (const auto* message = message_of(*this)) {
        std::string out(message_case_names[value.index()]);
        out += '(';
        wire::append_quoted(out, *message);
        return out + ")";
    }
    const auto& schema = orvella::get<UnsupportedSchema>(value);
    return "UnsupportedSchema { required: " + documents::workspace::debug_string(schema.required) +
           ", supported: " + documents::workspace::debug_string(schema.supported) +
           (schema.newer_save ? ", newer_save: true }" : " }");
}

}  // namespace orvella::effects::document
