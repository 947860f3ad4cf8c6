// asset_runtime::AssetHandler: the asset worker thread and its queue.
#pragma once

#include "app/core/runtime/stateless_processor.hpp"
#include "app/core/runtime/worker.hpp"
#include "app/middleware/asset-runtime/process_request.hpp"

namespace orvella::asset_runtime {

inline constexpr char log_target[] = "asset_runtime";

using AssetProcessor =
    runtime::StatelessProcessor<effects::asset::AssetRequest, effects::asset::AssetResponse,
                                &process_request, &failure_response, log_target>;

using AssetHandler = runtime::WorkerHandler<AssetProcessor>;

}  // namespace orvella::asset_runtime

// Instantiated once, in asset_worker.cpp, rather than in every file that routes.
extern template class orvella::runtime::WorkerHandler<orvella::asset_runtime::AssetProcessor>;
