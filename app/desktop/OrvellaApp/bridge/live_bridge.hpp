// The shell's implementation of the effect executor's port: owns the core binding, encodes events,
// decodes request lists and view models, and moves every delivered request list onto the main
// thread, one queued turn per delivery.
#pragma once

#include <memory>
#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core_bridge.hpp"
#include "app/desktop/OrvellaApp/binding/core_ffi.hpp"

namespace orvella::app::bridge {

class EffectHandler;

class LiveBridge final : public capabilities::CoreBridge {
  public:
    // Creates the core.
    LiveBridge();
    ~LiveBridge() override;

    void set_on_middleware_effects(RequestsHandler handler) override;
    std::vector<shared::ffi::Request> process_event(const app::Event& event) override;
    std::vector<shared::ffi::Request> resolve(std::uint32_t request_id,
                                              std::span<const std::uint8_t> response) override;
    view::ViewModel current_view() override;

  private:
    std::shared_ptr<EffectHandler> effect_handler_;
    binding::CoreFfi ffi_;
    // The view model read last, which the next one is read over.
    std::optional<view::ViewModel> last_view_;
};

// An empty list for zero bytes; an error record and an empty list for 1 to 7; otherwise the
// decoded list, or the end of the process when it does not decode.
std::vector<shared::ffi::Request> deserialize_requests(std::span<const std::uint8_t> bytes);

}  // namespace orvella::app::bridge
