// Builders of identity-worker requests. Each continuation receives the reply of its own request
// kind; a reply of another kind breaks the worker's contract and stops the core.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/encryption/identity_decryption_payload.hpp"
#include "app/core/shared/logging/panic.hpp"

namespace orvella::effects::identity::command {

namespace detail {

// Being noreturn lets the narrowing functions below end in this call without a return statement.
// The view is turned into a string because a string literal and a string_view cannot be joined
// with +.
[[noreturn]] inline void unreachable(std::string_view what) {
    shared::panic("internal error: entered unreachable code: " + std::string(what));
}

// The path shared by the builders: request_once sends the request, its answer arrives as the whole
// IdentityResponse, narrow picks out the one expected kind, and the continuation gets just that.
// Narrow and request must be paired correctly by the builder, since their types do not tie them
// together.
template <class E, class Narrow, class F>
runtime::Command<E> ask(IdentityRequest request, Narrow narrow, F continuation) {
    // The lambda is mutable so that it can call a continuation that changes its own state, and it
    // takes the response by value so that narrow can move the reply out.
    return request_once<E>(std::move(request), [narrow, continuation = std::move(continuation)](
                                                   IdentityResponse response) mutable {
        // Returns whatever the continuation returns, so an event and a whole command both work;
        // request_once tells them apart by type.
        return continuation(narrow(std::move(response)));
    });
}

}  // namespace detail

// Taking the response by value makes moving from it harmless to the caller, who passes either a
// copy or something already given up.
inline GenerateIdentityResponse generate_identity_response(IdentityResponse response) {
    if (auto* reply = orvella::get_if<GenerateIdentityResponse>(&response.value)) {
        return std::move(*reply);
    }
    // With generation ruled out two kinds remain, so one test names the culprit. A fourth kind
    // added to IdentityResponse would be reported as a rewrap response until this choice is
    // extended. The tests match these texts.
    detail::unreachable(orvella::holds_alternative<ValidateIdentityResponse>(response.value)
                            ? "identity generation request received validation response"
                            : "identity generation request received rewrap response");
}

inline ValidateIdentityResponse validate_identity_response(IdentityResponse response) {
    if (auto* reply = orvella::get_if<ValidateIdentityResponse>(&response.value)) {
        return std::move(*reply);
    }
    detail::unreachable(orvella::holds_alternative<GenerateIdentityResponse>(response.value)
                            ? "identity validation request received generation response"
                            : "identity validation request received rewrap response");
}

inline RewrapIdentityResponse rewrap_identity_response(IdentityResponse response) {
    if (auto* reply = orvella::get_if<RewrapIdentityResponse>(&response.value)) {
        return std::move(*reply);
    }
    // Both other kinds share one message here, so the panic text does not say which of them
    // arrived.
    detail::unreachable("identity rewrap request received unrelated response");
}

// A new identity protected by the passphrase; the continuation receives a
// GenerateIdentityResponse.
template <class E, class F>
runtime::Command<E> generate_identity(encryption::passphrase::PassphrasePayload passphrase,
                                      bool with_recovery_key, F continuation) {
    return detail::ask<E>(IdentityRequest{IdentityRequest::GenerateIdentity{std::move(passphrase),
                                                                            with_recovery_key}},
                          &generate_identity_response, std::move(continuation));
}

// Whether the passphrase opens the identity file; the continuation receives a
// ValidateIdentityResponse.
template <class E, class F>
runtime::Command<E> validate_identity(encryption::encrypted_payload::EncryptedPayload identity,
                                      encryption::passphrase::PassphrasePayload passphrase,
                                      F continuation) {
    return detail::ask<E>(IdentityRequest{IdentityRequest::ValidateIdentity{std::move(identity),
                                                                            std::move(passphrase)}},
                          &validate_identity_response, std::move(continuation));
}

// Unpacks the pair and forwards to the overload above, so both forms send an equal request. The
// argument count selects the overload.
template <class E, class F>
runtime::Command<E> validate_identity(
    encryption::identity_decryption_payload::IdentityDecryptionPayload material, F continuation) {
    // Each move empties a different member of the local copy, so the order in which the arguments
    // are evaluated does not matter.
    return validate_identity<E>(std::move(material.protected_identity),
                                std::move(material.passphrase), std::move(continuation));
}

// The identity file re-protected by the new passphrase; the continuation receives a
// RewrapIdentityResponse.
template <class E, class F>
runtime::Command<E> rewrap_identity(encryption::encrypted_payload::EncryptedPayload identity,
                                    encryption::passphrase::PassphrasePayload old_passphrase,
                                    encryption::passphrase::PassphrasePayload new_passphrase,
                                    F continuation) {
    // Old comes before new in the request's fields. Both have the same type, so swapping them
    // would still compile and would ask to open the identity with the new passphrase.
    return detail::ask<E>(
        IdentityRequest{IdentityRequest::RewrapIdentity{
            std::move(identity), std::move(old_passphrase), std::move(new_passphrase)}},
        &rewrap_identity_response, std::move(continuation));
}

}  // namespace orvella::effects::identity::command
