/*
 * Turns the shell's typed events into bytes for the core and the core's bytes back into requests
 * and view models. Requests reach the shell two ways: as the direct answer to an event or a
 * resolved request, or through the core's callback, which decodes them and posts them to the main
 * thread. The last view model is kept between calls so that the next one can be read over it.
 * Bytes that fail to decode end the process.
 */
#include "app/desktop/OrvellaApp/bridge/live_bridge.hpp"

#include <fmt/format.h>

#include <atomic>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"
#include "lib/log/log.hpp"
#include "lib/wire/decode_over.hpp"

namespace orvella::app::bridge {

using capabilities::log_category::live_bridge;

// Receives the core's callbacks on any thread; the handler is installed before the start event
// and only swapped on the main thread, so readers on other threads load it atomically.
class EffectHandler final : public binding::CoreShell {
  public:
    using Handler = std::function<void(std::span<const std::uint8_t>)>;

    void set(std::shared_ptr<const Handler> handler) { handler_.store(std::move(handler)); }

    void process_effects(std::span<const std::uint8_t> bytes) override {
        // The loaded pointer keeps the handler alive through this call even if it is swapped
        // meanwhile. With no handler set, the bytes are dropped.
        if (const auto handler = handler_.load()) {
            (*handler)(bytes);
        }
    }

  private:
    std::atomic<std::shared_ptr<const Handler>> handler_;
};

LiveBridge::LiveBridge()
    : effect_handler_(std::make_shared<EffectHandler>()), ffi_(effect_handler_) {}

LiveBridge::~LiveBridge() {
    // The core may still hold the effect handler after this, so it is emptied and later callbacks
    // do nothing. Work already posted to the main thread has its own copy of the handler and still
    // runs.
    effect_handler_->set(nullptr);
}

void LiveBridge::set_on_middleware_effects(RequestsHandler handler) {
    if (!handler) {
        effect_handler_->set(nullptr);
        return;
    }
    effect_handler_->set(std::make_shared<const EffectHandler::Handler>(
        [handler = std::move(handler)](std::span<const std::uint8_t> bytes) {
            // Decoded here, on the calling thread, while the borrowed bytes are still valid; the
            // posted work owns the requests and a copy of the handler.
            capabilities::post_to_main([handler, requests = deserialize_requests(bytes)]() mutable {
                handler(std::move(requests));
            });
        }));
}

std::vector<shared::ffi::Request> LiveBridge::process_event(const app::Event& event) {
    auto bytes = wire::encode(event, wire::Side::shell);
    if (!bytes) {
        capabilities::shell_panic("event encoding failed: " + bytes.error().message);
    }
    ORVELLA_LOG_DEBUG(live_bridge, fmt::format("sending {} event bytes", bytes->size()));
    const auto answer = ffi_.update(*bytes);
    ORVELLA_LOG_DEBUG(live_bridge, fmt::format("received {} effect bytes", answer.size()));
    return deserialize_requests(answer);
}

std::vector<shared::ffi::Request> LiveBridge::resolve(std::uint32_t request_id,
                                                      std::span<const std::uint8_t> response) {
    ORVELLA_LOG_DEBUG(live_bridge,
                      fmt::format("resolve: id={} sending {} bytes", request_id, response.size()));
    // The response is already encoded by the caller, so it is passed on as it is; only the answer
    // is decoded.
    return deserialize_requests(ffi_.resolve(request_id, response));
}

view::ViewModel LiveBridge::current_view() {
    // Must outlive the decoding below, because the segments point into memory that goes back to
    // the core when this is dropped.
    const auto held = ffi_.view_segments();
    const auto segments = held.segments();
    // The first call has nothing to build on and decodes every segment; later calls update the
    // kept view model in place. Both return a copy.
    if (!last_view_) {
        auto decoded = wire::decode<view::ViewModel>(segments, wire::Side::shell);
        if (!decoded) {
            capabilities::shell_panic("view decoding failed: " + decoded.error().message);
        }
        last_view_ = std::move(decoded).value();
        return *last_view_;
    }
    // Rows the core sends again unchanged come as the segments they were read from before: they are
    // kept from the last view model, neither read nor compared, and compare with the rows the
    // screens hold by their identity.
    if (auto read = wire::decode_over(*last_view_, segments, wire::Side::shell); !read) {
        capabilities::shell_panic("view decoding failed: " + read.error().message);
    }
    return *last_view_;
}

std::vector<shared::ffi::Request> deserialize_requests(std::span<const std::uint8_t> bytes) {
    // An empty answer means no requests. One to seven bytes are logged and also give none, while
    // eight or more must decode in full.
    if (bytes.empty()) {
        return {};
    }
    if (bytes.size() < 8) {
        ORVELLA_LOG_ERROR(live_bridge, fmt::format("response too short ({} bytes)", bytes.size()));
        return {};
    }
    auto decoded = wire::decode<shared::ffi::Requests>(bytes, wire::Side::shell);
    if (!decoded) {
        capabilities::shell_panic("request decoding failed: " + decoded.error().message);
    }
    return std::move(decoded).value().value;
}

}  // namespace orvella::app::bridge
