/*
 * Reduces the two optional uploads to one drain record, or to none when neither exists.
 */
#include "app/core/workspace_sync/conductor/bootstrapped_workspace.hpp"

namespace orvella::workspace_sync::conductor {

std::optional<RecoveredWorkspaceUploadDrain> RecoveredWorkspaceUploadDrain::from_validated_uploads(
    api::ring::RingGeneration ring_generation,
    const std::optional<effects::document::WorkspaceUpload>& pending,
    const std::optional<effects::document::WorkspaceUpload>& inflight) {
    if (!pending && !inflight) {
        return std::nullopt;
    }
    // The check above guarantees that pending holds a value when inflight is empty, so one of the
    // two can be dereferenced here.
    const auto& bindings =
        inflight ? inflight->metadata.asset_bindings : pending->metadata.asset_bindings;
    return RecoveredWorkspaceUploadDrain{bindings, ring_generation, pending.has_value(),
                                         inflight.has_value()};
}

}  // namespace orvella::workspace_sync::conductor
