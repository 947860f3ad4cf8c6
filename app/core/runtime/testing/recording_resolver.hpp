// For worker tests: an effect resolver that keeps every answer a worker hands back, with the
// thread it arrived on.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/core/runtime/effect_payload.hpp"
#include "app/core/runtime/resolver.hpp"

namespace orvella::runtime::testing {

class RecordingResolver final : public EffectResolver {
  public:
    struct Resolved {
        EffectPayload response;
        std::thread::id thread;
    };

    Result<void, std::string> resolve(const ResolutionHandle&, EffectPayload response) override {
        const std::lock_guard lock(mutex_);
        resolved_.push_back({std::move(response), std::this_thread::get_id()});
        changed_.notify_all();
        return {};
    }

    // Blocks until at least `count` answers have arrived; hands over all of them so far.
    std::vector<Resolved> wait_for(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return resolved_.size() >= count; });
        return std::exchange(resolved_, {});
    }

    // The same, giving up after `timeout`.
    std::vector<Resolved> wait_for(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return resolved_.size() >= count; });
        return std::exchange(resolved_, {});
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Resolved> resolved_;
};

}  // namespace orvella::runtime::testing
