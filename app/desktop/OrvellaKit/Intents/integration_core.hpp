// The gate between the integration client and the running core: from the view model the core
// rendered last it decides whether events go to the core now, wait in a start-up queue until the
// workspace is ready (then go in the order given), or are refused. The one place that sends the
// intents' events to the core. Main thread only.
#pragma once

#include <cstddef>
#include <vector>

#include "app/core/primitives/uuid.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "lib/result/result.hpp"

namespace orvella::capabilities {
class Core;
}  // namespace orvella::capabilities

namespace orvella::kit::intents {

using primitives::uuid::Uuid;

class IntegrationCore {
  public:
    explicit IntegrationCore(capabilities::Core& core) : core_(core) {}

    // Brings the gate up to date with the core's current view model: turning ready sends the
    // queued events oldest first; a refusing core empties the queue and fails; a ready gate whose
    // core is starting again fails unavailable.
    Result<void, IntegrationFailure> transition_when_ready();
    // Sends the event now, or queues it under `key` while the core starts.
    Result<void, IntegrationFailure> send(app::ReadyActiveModelEvent event, const Uuid& key);
    void remove_queued(const Uuid& key);
    // Tells a ready core to drop the answer to `id`, or drops the request's events from the queue.
    void acknowledge(const Uuid& id);

    bool ready() const { return ready_; }
    std::size_t queued() const { return queued_.size(); }
    capabilities::Core& core() { return core_; }

  private:
    struct QueuedEvent {
        Uuid id;
        app::ReadyActiveModelEvent event;
    };

    void send_to_core(const app::ReadyActiveModelEvent& event);

    capabilities::Core& core_;
    bool ready_ = false;
    std::vector<QueuedEvent> queued_;
};

}  // namespace orvella::kit::intents
