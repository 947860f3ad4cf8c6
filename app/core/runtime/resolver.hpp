// What an in-core worker needs of the core: a way to hand an answer back. Workers hold the
// resolver only weakly, so releasing the core ends them instead of keeping it alive.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/core/runtime/effect_payload.hpp"
#include "lib/result/result.hpp"

namespace orvella::runtime {

// The core's token for one waiting request. Workers pass it back untouched.
class ResolutionHandle {
  public:
    explicit ResolutionHandle(std::shared_ptr<void> slot) : slot_(std::move(slot)) {}

    const std::shared_ptr<void>& slot() const { return slot_; }

  private:
    std::shared_ptr<void> slot_;
};

class EffectResolver {
  public:
    virtual ~EffectResolver() = default;

    // Delivers the answer and runs the core until it settles, on the calling thread. The error
    // is the runtime's refusal text.
    virtual Result<void, std::string> resolve(const ResolutionHandle& handle,
                                              EffectPayload response) = 0;
};

}  // namespace orvella::runtime
