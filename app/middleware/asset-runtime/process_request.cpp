/*
 * Carries out the asset worker's requests: sealing new content, opening stored content, sealing
 * known content again for the given recipients, and forgetting the session's identity.
 * process_request picks the run overload by the request's type. Preparing and rekeying end in
 * seal, while hydrating ends in a digest check of what was decrypted. The identity passed in is
 * shared between calls: preparing and hydrating open it, and forgetting drops it. failure_response
 * builds the same kinds of answer from an error message alone, without running the request.
 */
#include "app/middleware/asset-runtime/process_request.hpp"

#include <utility>

#include "app/core/api/id.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::asset_runtime {

namespace {

using api::id::to_string;
using effects::asset::AssetRequest;
using effects::asset::AssetResponse;
using effects::asset::AssetRuntimeError;
using effects::asset::ForgetIdentityRequest;
using effects::asset::ForgetIdentityResponse;
using effects::asset::HydrateAssetRequest;
using effects::asset::HydrateAssetResponse;
using effects::asset::HydratedAsset;
using effects::asset::PrepareAssetRequest;
using effects::asset::PrepareAssetResponse;
using effects::asset::PreparedAssetMaterial;
using effects::asset::RekeyAssetRequest;
using effects::asset::RekeyAssetResponse;
using encryption::hash::HashValue;

using Bytes = std::vector<std::uint8_t>;

Unexpected<AssetRuntimeError> decrypt_error(std::string message) {
    return Unexpected{AssetRuntimeError{AssetRuntimeError::Decrypt{std::move(message)}}};
}

Unexpected<AssetRuntimeError> verify_error(std::string message) {
    return Unexpected{AssetRuntimeError{AssetRuntimeError::Verify{std::move(message)}}};
}

// The content must be what the document refers to: all 32 bytes of its digest equal.
Result<HashValue, AssetRuntimeError> verified_hash(const Bytes& content, const HashValue& expected,
                                                   const api::id::WorkspaceAssetDocumentId& asset) {
    const HashValue actual = HashValue::from_bytes(content);
    if (actual != expected) {
        return verify_error("asset " + to_string(asset) +
                            " content hash did not match expected reference");
    }
    // Returned so that rekey can seal with it and does not hash the content twice.
    return actual;
}

// The material of content that is to be uploaded under the request's identifiers.
Result<PreparedAssetMaterial, AssetRuntimeError> seal(
    const std::vector<encryption::recipient::Recipient>& recipients, Bytes content,
    const HashValue& hash, std::optional<documents::assets::AssetContentExtension> extension,
    std::uint32_t ring_generation, const effects::asset::WorkspaceAssetBinding& identifiers) {
    // Encryption only borrows the content and is over before the callback moves that same buffer
    // into the material; on failure the callback never runs and the error passes through.
    return encrypt_bytes(recipients, content)
        .transform([&](encryption::encrypted_payload::EncryptedPayload encrypted) {
            return PreparedAssetMaterial{std::move(encrypted), std::move(content), hash,
                                         std::move(extension), ring_generation,    identifiers};
        });
}

// Succeeds only when the passphrase opens the identity, which is kept for the session.
Result<PreparedAssetMaterial, AssetRuntimeError> prepare(SessionIdentity& identities,
                                                         PrepareAssetRequest& request) {
    // The opened identity is not used further, since sealing needs just the recipients; opening it
    // is the check.
    if (auto identity = identities.open(request.trace.session_id, request.identity); !identity) {
        return Unexpected{std::move(identity).error()};
    }
    // Hashed before the next statement moves the content away.
    const HashValue hash = HashValue::from_bytes(request.content);
    return seal(request.recipients, std::move(request.content), hash,
                std::move(request.content_extension), request.ring_generation, request.identifiers);
}

// The identity's decryption, else the recovery key's when one is given.
Result<Bytes, AssetRuntimeError> decrypt(const encryption::passphrase::Identity& identity,
                                         const HydrateAssetRequest& request) {
    auto plaintext = identity.decrypt(request.encrypted_content);
    if (plaintext) {
        return std::move(*plaintext);
    }
    // Kept as text because both failures below report it: alone when no recovery key came, or
    // followed by the fallback's own error.
    const std::string first = plaintext.error().to_string();
    if (!request.recovery_key) {
        return decrypt_error(first);
    }
    // A recovery key that cannot be read and one that cannot decrypt both end in recovered as an
    // error, so one check covers the two.
    auto recovered = request.recovery_key->into_recovery_key().and_then(
        [&](const encryption::recovery_key::RecoveryKey& key) {
            return key.decrypt(request.encrypted_content);
        });
    if (!recovered) {
        return decrypt_error(first +
                             "; recovery fallback failed: " + recovered.error().to_string());
    }
    return std::move(*recovered);
}

Result<HydratedAsset, AssetRuntimeError> hydrate(SessionIdentity& identities,
                                                 HydrateAssetRequest& request) {
    // Refers into request.reference, so that field may be moved only after the last use of this
    // name.
    const auto& expected_asset = request.reference.document_asset_id;
    // Refused before the identity is opened or anything is decrypted.
    if (request.binding.document_id != expected_asset) {
        return verify_error("asset binding " + to_string(request.binding.document_id) +
                            " does not match document reference " + to_string(expected_asset));
    }
    const auto identity = identities.open(request.trace.session_id, request.identity);
    if (!identity) {
        return Unexpected{identity.error()};
    }
    return decrypt(**identity, request).and_then([&](Bytes content) {
        // The digest is checked while content is still in place; only on a match does the callback
        // move it, the ciphertext and the reference into the result. Decrypted bytes that differ
        // from the document's digest are dropped.
        return verified_hash(content, request.reference.content_hash.digest(), expected_asset)
            .transform([&](const HashValue&) {
                return HydratedAsset{std::move(content), std::move(request.encrypted_content),
                                     std::move(request.reference), request.binding,
                                     request.ring_generation};
            });
    });
}

// Takes no identity: the content arrives already decrypted and has to match the expected hash
// before it is sealed for the request's recipients.
Result<PreparedAssetMaterial, AssetRuntimeError> rekey(RekeyAssetRequest& request) {
    return verified_hash(request.content, request.expected_hash, request.identifiers.document_id)
        .and_then([&](const HashValue& hash) {
            return seal(request.recipients, std::move(request.content), hash,
                        std::move(request.content_extension), request.ring_generation,
                        request.identifiers);
        });
}

AssetResponse run(SessionIdentity& identities, PrepareAssetRequest& request) {
    return {PrepareAssetResponse{request.trace, prepare(identities, request)}};
}

AssetResponse run(SessionIdentity& identities, HydrateAssetRequest& request) {
    return {HydrateAssetResponse{request.trace, hydrate(identities, request)}};
}

AssetResponse run(SessionIdentity&, RekeyAssetRequest& request) {
    return {RekeyAssetResponse{request.trace, rekey(request)}};
}

AssetResponse run(SessionIdentity& identities, ForgetIdentityRequest&) {
    identities.forget();
    return {ForgetIdentityResponse{}};
}

// Response appears in no parameter, so callers must name it, which also keeps the calls below from
// choosing their own overload.
template <class Response>
AssetResponse failed(const effects::document::DocumentTrace& trace, AssetRuntimeError error) {
    return {Response{trace, Unexpected{std::move(error)}}};
}

AssetResponse failed(const PrepareAssetRequest& request, AssetRuntimeError error) {
    return failed<PrepareAssetResponse>(request.trace, std::move(error));
}

AssetResponse failed(const HydrateAssetRequest& request, AssetRuntimeError error) {
    return failed<HydrateAssetResponse>(request.trace, std::move(error));
}

AssetResponse failed(const RekeyAssetRequest& request, AssetRuntimeError error) {
    return failed<RekeyAssetResponse>(request.trace, std::move(error));
}

// A worker that has ended keeps no identity either.
AssetResponse failed(const ForgetIdentityRequest&, const AssetRuntimeError&) {
    return {ForgetIdentityResponse{}};
}

}  // namespace

// Takes the request by value and visits it as mutable, so the steps can move its buffers out. A
// new kind of request needs its own run and failed overloads, or the visits do not compile.
AssetResponse process_request(SessionIdentity& identity, AssetRequest request) {
    return orvella::visit([&identity](auto& operation) { return run(identity, operation); },
                          request.value);
}

// Reads nothing of the request but its kind and trace, so it also serves one whose buffers were
// moved out.
AssetResponse failure_response(const AssetRequest& request, std::string message) {
    AssetRuntimeError error{AssetRuntimeError::Runtime{std::move(message)}};
    return orvella::visit(
        [&error](const auto& operation) { return failed(operation, std::move(error)); },
        request.value);
}

// Borrows the content and leaves it unchanged; the encryption error survives only as its text.
Result<encryption::encrypted_payload::EncryptedPayload, AssetRuntimeError> encrypt_bytes(
    const std::vector<encryption::recipient::Recipient>& recipients,
    std::span<const std::uint8_t> content) {
    return encryption::recipient::Recipients(recipients)
        .encrypt(content)
        .transform_error([](const encryption::Error& error) {
            return AssetRuntimeError{AssetRuntimeError::Encrypt{error.to_string()}};
        });
}

}  // namespace orvella::asset_runtime
