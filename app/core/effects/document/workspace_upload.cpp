/*
 * Turns a stored upload into what a push needs, either a request body or a draft for another
 * basis, and prints it for debugging. Both conversions mark the version as a Change.
 */
#include "app/core/effects/document/workspace_upload.hpp"

#include <utility>

#include "app/core/api/workspace/asset.hpp"

namespace orvella::effects::document {

namespace versions = api::workspace::versions;

// Copies everything, so the upload remains for a repeated push under the same operation
// identifier. The basis and the payload each carry their own ring generation, and the two may
// differ.
versions::PostWorkspaceVersionRequest WorkspaceUpload::request() const {
    return {metadata.operation_id,
            versions::WorkspaceVersionBasis{metadata.basis.ring_generation, metadata.basis.cursor},
            versions::EncryptedWorkspaceVersion{
                versions::WorkspaceVersionKind::Change,
                api::workspace::RingEncryptedPayload{metadata.ring_generation, encrypted_payload},
                metadata.asset_bindings}};
}

// Moves the payload, bindings and heads out, so the upload is spent afterwards. Operation
// identifier, basis and phase are dropped; a submission brings its own identifier and basis.
WorkspaceVersionDraft WorkspaceUpload::draft() && {
    return {versions::EncryptedWorkspaceVersion{
                versions::WorkspaceVersionKind::Change,
                api::workspace::RingEncryptedPayload{metadata.ring_generation,
                                                     std::move(encrypted_payload)},
                std::move(metadata.asset_bindings)},
            std::move(metadata.heads)};
}

std::string debug_string(const WorkspaceUploadBasis& basis) {
    return "WorkspaceUploadBasis { ring_generation: " +
           api::number::debug_string(basis.ring_generation) +
           ", cursor: " + api::number::debug_string(basis.cursor) + " }";
}

std::string debug_string(const WorkspaceUpload& upload) {
    const auto& metadata = upload.metadata;
    std::string bindings;
    for (const auto& binding : metadata.asset_bindings) {
        // An empty string so far means this is the first binding, which gets no separator.
        bindings += (bindings.empty() ? "" : ", ") + api::workspace::asset::debug_string(binding);
    }
    return "WorkspaceUpload { encrypted_payload: " +
           std::to_string(upload.encrypted_payload.bytes().size()) +
           " bytes, metadata: WorkspaceUploadMetadata { phase: " +
           std::string(debug_string(metadata.phase)) +
           ", operation_id: " + api::id::debug_string(metadata.operation_id) +
           ", basis: " + debug_string(metadata.basis) +
           ", ring_generation: " + api::number::debug_string(metadata.ring_generation) +
           ", heads: " + debug_string(metadata.heads) + ", asset_bindings: [" + bindings + "] } }";
}

}  // namespace orvella::effects::document
