// Starts the asset worker, as the routes see it.
#pragma once

#include <memory>

#include "app/core/runtime/resolver.hpp"
#include "app/core/runtime/worker_port.hpp"

namespace orvella::asset_runtime {

std::unique_ptr<runtime::WorkerPort> start_asset_worker(
    const std::weak_ptr<runtime::EffectResolver>& core);

}  // namespace orvella::asset_runtime
