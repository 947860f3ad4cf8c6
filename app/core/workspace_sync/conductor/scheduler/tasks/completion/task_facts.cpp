/*
 * Builds the display text for asset transfers, ring bindings and ring work kinds, writing
 * generations in one "v" plus number form.
 */
#include "app/core/workspace_sync/conductor/scheduler/tasks/completion/task_facts.hpp"

namespace orvella::workspace_sync::conductor::scheduler::tasks {

std::string to_string(const AssetTransferTarget& target) {
    if (const auto* pull = orvella::get_if<AssetTransferTarget::Pull>(&target.value)) {
        return "pull asset " + api::id::to_string(pull->document_asset_id) + " (" +
               api::id::to_string(pull->asset_id) + ") in v" +
               api::number::to_string(pull->ring_generation);
    }
    // Pull was ruled out above and Push is the one other alternative, so this get finds its value.
    // A push also names its request id.
    const auto& push = orvella::get<AssetTransferTarget::Push>(target.value);
    return "push asset " + api::id::to_string(push.document_asset_id) + " (" +
           api::id::to_string(push.asset_id) + ") in v" +
           api::number::to_string(push.ring_generation) + " request " +
           api::id::to_string(push.request_id);
}

std::string to_string(const RingBinding& binding) {
    // An empty generation means the work follows the latest ring; generation 3 gives "v3".
    return binding.generation ? "v" + api::number::to_string(*binding.generation)
                              : std::string("latest");
}

std::string_view to_string(RingWorkKind kind) {
    // Converge leaves the switch for the final return, so every path yields a text.
    switch (kind) {
        case RingWorkKind::Operate:
            return "operate";
        case RingWorkKind::Retire:
            return "retire";
        case RingWorkKind::Converge:
            break;
    }
    return "converge";
}

}  // namespace orvella::workspace_sync::conductor::scheduler::tasks
