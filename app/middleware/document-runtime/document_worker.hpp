// Starts the document worker, as the routes see it.
#pragma once

#include <memory>

#include "app/core/runtime/resolver.hpp"
#include "app/core/runtime/worker_port.hpp"

namespace orvella::document_runtime::middleware {

std::unique_ptr<runtime::WorkerPort> start_document_worker(
    const std::weak_ptr<runtime::EffectResolver>& core);

}  // namespace orvella::document_runtime::middleware
