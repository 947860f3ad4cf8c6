/*
 * Turns an identity request into the response of the same kind: a new passphrase-protected
 * identity, a passphrase check, or an identity moved to a new passphrase. process_request visits
 * the request's variant and overload resolution picks the matching run, which takes the
 * passphrases out of the request before working. Expected errors come back as Failed or
 * WrongPassphrase values inside that response. failure_response follows the same dispatch through
 * the failed overloads but does no cryptographic work, so it needs only a message.
 */
#include "app/middleware/identity-runtime/process_request.hpp"

#include <optional>
#include <utility>

#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::identity_runtime {

namespace {

using effects::identity::GenerateIdentityResponse;
using effects::identity::IdentityRequest;
using effects::identity::IdentityResponse;
using effects::identity::RecoveryMaterial;
using effects::identity::RewrapIdentityResponse;
using effects::identity::ValidateIdentityResponse;
using encryption::passphrase::Identity;
using encryption::passphrase::Passphrase;
using encryption::passphrase::PassphraseValidation;
using encryption::recipient::RecipientPayload;
using encryption::recovery_key::RecoveryKey;
using encryption::recovery_key::RecoveryKeyPayload;

// Each step takes its passphrases over in place, so the request's own texts are the ones wiped.
GenerateIdentityResponse run(IdentityRequest::GenerateIdentity& request) {
    // An empty passphrase is accepted here, unlike the new passphrase of a rewrap.
    const Passphrase passphrase(std::move(request.passphrase));
    const Identity identity = Identity::generate();
    auto protected_identity = identity.serialize(passphrase);
    if (!protected_identity) {
        return {GenerateIdentityResponse::Failed{protected_identity.error().to_string()}};
    }
    std::optional<RecoveryMaterial> recovery;
    // The recovery key is generated independently of the identity and has its own recipient, so it
    // opens only what is also encrypted to that recipient. Without the flag, recovery stays
    // nullopt.
    if (request.with_recovery_key) {
        const RecoveryKey key = RecoveryKey::generate();
        recovery = RecoveryMaterial{RecoveryKeyPayload(key), RecipientPayload(key.to_recipient())};
    }
    return {GenerateIdentityResponse::Generated{std::move(*protected_identity),
                                                RecipientPayload(identity.to_recipient()),
                                                std::move(recovery)}};
}

ValidateIdentityResponse run(IdentityRequest::ValidateIdentity& request) {
    const Passphrase passphrase(std::move(request.passphrase));
    switch (Identity::validate_passphrase(request.identity, passphrase)) {
        case PassphraseValidation::Valid:
            return {ValidateIdentityResponse::Valid{}};
        case PassphraseValidation::InvalidPassphrase:
            return {ValidateIdentityResponse::WrongPassphrase{}};
        // Failed means the check itself could not be completed, which is kept apart from a wrong
        // passphrase; it leaves the switch for the return below.
        case PassphraseValidation::Failed:
            break;
    }
    return {ValidateIdentityResponse::Failed{"identity validation failed"}};
}

RewrapIdentityResponse run(IdentityRequest::RewrapIdentity& request) {
    const Passphrase current(std::move(request.old_passphrase));
    const Passphrase replacement(std::move(request.new_passphrase));
    // Checked before the old passphrase is tried, so an empty replacement gets this answer even
    // when the old passphrase is wrong as well.
    if (replacement.is_empty()) {
        return {RewrapIdentityResponse::Failed{"new passphrase must not be empty"}};
    }
    switch (Identity::validate_passphrase(request.identity, current)) {
        case PassphraseValidation::Valid:
            break;
        case PassphraseValidation::InvalidPassphrase:
            return {RewrapIdentityResponse::WrongPassphrase{}};
        case PassphraseValidation::Failed:
            return {RewrapIdentityResponse::Failed{"identity rewrap validation failed"}};
    }
    // Shared by the two steps below, so opening and reprotecting report the same text and the
    // underlying error is not passed on.
    const RewrapIdentityResponse failed{RewrapIdentityResponse::Failed{"identity rewrap failed"}};
    const auto identity = Identity::deserialize(request.identity, current);
    if (!identity) {
        return failed;
    }
    // The same identity is serialized again rather than a new one generated, so its recipient
    // stays the same and content already encrypted to it still opens.
    auto reprotected = identity->serialize(replacement);
    if (!reprotected) {
        return failed;
    }
    return {RewrapIdentityResponse::Rewrapped{std::move(*reprotected),
                                              RecipientPayload(identity->to_recipient())}};
}

// The request parameter is unnamed because only its type matters: it selects the response kind
// that wraps the message.
IdentityResponse failed(const IdentityRequest::GenerateIdentity&, std::string message) {
    return {GenerateIdentityResponse{GenerateIdentityResponse::Failed{std::move(message)}}};
}

IdentityResponse failed(const IdentityRequest::ValidateIdentity&, std::string message) {
    return {ValidateIdentityResponse{ValidateIdentityResponse::Failed{std::move(message)}}};
}

IdentityResponse failed(const IdentityRequest::RewrapIdentity&, std::string message) {
    return {RewrapIdentityResponse{RewrapIdentityResponse::Failed{std::move(message)}}};
}

}  // namespace

// Taken by value so that the visitor gets a mutable operation whose passphrases run can move out.
// A new request kind needs its own run overload, or this visit does not compile.
IdentityResponse process_request(IdentityRequest request) {
    return orvella::visit([](auto& operation) { return IdentityResponse{run(operation)}; },
                          request.value);
}

IdentityResponse failure_response(const IdentityRequest& request, std::string message) {
    // Moving the message inside the lambda is fine because the visit calls it once, for the
    // alternative the request holds.
    return orvella::visit(
        [&message](const auto& operation) { return failed(operation, std::move(message)); },
        request.value);
}

}  // namespace orvella::identity_runtime
