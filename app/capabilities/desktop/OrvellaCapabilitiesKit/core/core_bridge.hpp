// The port through which the effect executor talks to the core; the live bridge implements it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "app/core/shared/ffi/requests.hpp"
#include "app/core/view/view_model.hpp"

namespace orvella::app {
struct Event;
}  // namespace orvella::app

namespace orvella::capabilities {

class CoreBridge {
  public:
    // Receives, on the main thread, the requests the core delivers outside any call.
    using RequestsHandler = std::function<void(std::vector<shared::ffi::Request>)>;

    virtual ~CoreBridge() = default;
    virtual void set_on_middleware_effects(RequestsHandler handler) = 0;
    virtual std::vector<shared::ffi::Request> process_event(const app::Event& event) = 0;
    virtual std::vector<shared::ffi::Request> resolve(std::uint32_t request_id,
                                                      std::span<const std::uint8_t> response) = 0;
    virtual view::ViewModel current_view() = 0;
};

}  // namespace orvella::capabilities
