// For tests: asset requests of each kind, for routing and failure paths that never look inside
// their content.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/identity/testing/key_payload.hpp"

namespace orvella::effects::asset::testing {

inline document::DocumentTrace some_trace() {
    return document::DocumentTrace::from_task(7, document::SessionId::generate());
}

inline WorkspaceAssetBinding some_identifiers() {
    return {api::id::WorkspaceAssetPublicId::generate(),
            api::id::WorkspaceAssetDocumentId::generate()};
}

// One request of each kind that carries a trace, in the case order, each with a trace of its own.
inline std::vector<AssetRequest> one_of_each_kind() {
    using encryption::passphrase::PassphrasePayload;
    const auto payload = identity::testing::encrypted_to_a_key();
    const std::vector<std::uint8_t> content{1, 2, 3};
    const auto identifiers = some_identifiers();
    const encryption::identity_decryption_payload::IdentityDecryptionPayload opener{
        payload, PassphrasePayload("secret")};
    const documents::assets::WorkspaceAssetReference reference{
        identifiers.document_id,
        documents::assets::AssetContentHash(encryption::hash::HashValue::from_bytes(content)),
        std::nullopt};
    return {
        {PrepareAssetRequest{opener, {}, 1, content, std::nullopt, some_trace(), identifiers}},
        {HydrateAssetRequest{opener, payload, std::nullopt, reference, identifiers, 1,
                             some_trace()}},
        {RekeyAssetRequest{{},
                           2,
                           content,
                           reference.content_hash.digest(),
                           std::nullopt,
                           some_trace(),
                           identifiers}},
    };
}

// The trace a request of one of those kinds carries; forgetting the identity carries none.
inline const document::DocumentTrace& trace_of(const AssetRequest& request) {
    return orvella::visit(
        [](const auto& operation) -> const document::DocumentTrace& {
            if constexpr (requires { operation.trace; }) {
                return operation.trace;
            } else {
                throw std::logic_error("forgetting the identity carries no trace");
            }
        },
        request.value);
}

}  // namespace orvella::effects::asset::testing
