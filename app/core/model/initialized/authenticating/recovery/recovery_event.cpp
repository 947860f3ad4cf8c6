/*
 * Turns a recovery event into one line of log text by visiting its variant and choosing a branch
 * by payload type at compile time. Events from the user print their case name, with typed content
 * passed through the text module's own debug_string. Answers to requests print a fixed text and
 * their response is not read, while code and store events are handed to a formatter of their own.
 */
#include "app/core/model/initialized/authenticating/recovery/recovery_event.hpp"

#include <type_traits>

namespace orvella::model::initialized::authenticating::recovery {

namespace {

// Gives the inner part of a VerificationCode event, so an edit reads "VerificationCode(Code(...))"
// and a resend "VerificationCode(Resend)".
std::string code_event_text(const verify::verify_code::VerifyCodeEvent& event) {
    using Event = verify::verify_code::VerifyCodeEvent;
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Event::Code>) {
                return "Code(" + forms::forms::text::content::debug_string(payload.content) + ")";
            } else if constexpr (std::is_same_v<Payload, Event::Submit>) {
                return "Submit";
            } else if constexpr (std::is_same_v<Payload, Event::Resend>) {
                return "Resend";
            } else {
                // Takes whatever the branches above leave over, so a new kind of code event needs
                // its own branch or it is logged as Dismiss.
                return "Dismiss";
            }
        },
        event.value);
}

}  // namespace

std::string debug_string(const RecoveryEvent& event) {
    return orvella::visit(
        [](const auto& payload) -> std::string {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, RecoveryEvent::VerificationCode>) {
                return "VerificationCode(" + code_event_text(payload.event) + ")";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::RecoveryKey>) {
                return "RecoveryKey(" + forms::forms::text::content::debug_string(payload.content) +
                       ")";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::SubmitRecoveryKey>) {
                return "SubmitRecoveryKey";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::Retry>) {
                return "Retry";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::Cancel>) {
                return "Cancel";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::VerificationRequested>) {
                // The response is left out whole, failures included; the steps log the error text
                // themselves when a request fails.
                return "VerificationRequested([REDACTED])";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::EmailVerified>) {
                return "EmailVerified([REDACTED])";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::IdentityGenerated>) {
                return "IdentityGenerated([REDACTED])";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::RecoveryVerified>) {
                return "RecoveryVerified([REDACTED])";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::ClientResponse>) {
                return "ClientResponse([REDACTED])";
            } else if constexpr (std::is_same_v<Payload, RecoveryEvent::IdentityStored>) {
                return "IdentityStored([REDACTED])";
            } else {
                // The last branch stands for Store. It reads payload.event, so a new event without
                // such a member fails to compile here until it gets a branch.
                return "Store(" + store::to_string(payload.event) + ")";
            }
        },
        event.value);
}

}  // namespace orvella::model::initialized::authenticating::recovery
