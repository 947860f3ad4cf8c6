// Starts the identity worker, as the routes see it.
#pragma once

#include <memory>

#include "app/core/runtime/resolver.hpp"
#include "app/core/runtime/worker_port.hpp"

namespace orvella::identity_runtime {

std::unique_ptr<runtime::WorkerPort> start_identity_worker(
    const std::weak_ptr<runtime::EffectResolver>& core);

}  // namespace orvella::identity_runtime
