/*
 * Builds the asset worker and gives the caller sole ownership through the general port type, so
 * routes need not include its handler.
 */
#include "app/middleware/asset-runtime/asset_worker.hpp"

#include "app/middleware/asset-runtime/asset_handler.hpp"

template class orvella::runtime::WorkerHandler<orvella::asset_runtime::AssetProcessor>;

namespace orvella::asset_runtime {

std::unique_ptr<runtime::WorkerPort> start_asset_worker(
    const std::weak_ptr<runtime::EffectResolver>& core) {
    return std::make_unique<AssetHandler>(core);
}

}  // namespace orvella::asset_runtime
