/*
 * Compiles the handler template's code here and hands out a new handler as a plain WorkerPort, so
 * callers never need the handler's template.
 */
#include "app/middleware/identity-runtime/identity_worker.hpp"

#include "app/middleware/identity-runtime/identity_handler.hpp"

template class orvella::runtime::WorkerHandler<orvella::identity_runtime::IdentityProcessor>;

namespace orvella::identity_runtime {

std::unique_ptr<runtime::WorkerPort> start_identity_worker(
    const std::weak_ptr<runtime::EffectResolver>& core) {
    return std::make_unique<IdentityHandler>(core);
}

}  // namespace orvella::identity_runtime
