// The routes' view of an in-core worker: it takes the requests of its own kind and ends on demand.
// Routing sees only this, so it need not include what the workers work on.
#pragma once

#include "app/core/runtime/effect_payload.hpp"
#include "app/core/runtime/resolver.hpp"

namespace orvella::runtime {

class WorkerPort {
  public:
    virtual ~WorkerPort() = default;

    // Queues the request when it is of this worker's kind; otherwise false, leaving it untouched.
    virtual bool take(EffectPayload& request, const ResolutionHandle& handle) = 0;

    // Ends the worker thread and returns once it has ended.
    virtual void stop() = 0;
};

}  // namespace orvella::runtime
