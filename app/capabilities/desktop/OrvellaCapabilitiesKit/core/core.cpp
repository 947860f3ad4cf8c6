/*
 * Runs the round trip between the core and the shell. An event or an answer goes into the bridge,
 * the requests that come back are carried out in list order, and an executor's answer re-enters
 * through resolve, which may bring further requests. Requests delivered outside a call join the
 * same path by way of the main queue. A render request makes the held view model catch up with the
 * bridge and tells the observers.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"

#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::capabilities {
namespace {

// A missing executor would leave the core's request without an answer, so it ends in a panic
// instead of being skipped. The dereference below relies on shell_panic not returning.
template <class Port>
Port& executor(const std::unique_ptr<Port>& port) {
    if (!port) {
        shell_panic("no executor for a request kind the core sent");
    }
    return *port;
}

}  // namespace

Core::Core(CoreBridge& bridge) : bridge_(bridge), lifetime_(std::make_shared<Core*>(this)) {
    ORVELLA_LOG_INFO(log_category::core, "initializing linux capability core");
    // Read before the handler is installed, so the first render request is compared with a real
    // starting view.
    view_ = bridge_.current_view();
    bridge_.set_on_middleware_effects(
        [weak = std::weak_ptr<Core*>(lifetime_)](std::vector<shared::ffi::Request> requests) {
            // Each delivered list is carried out on a turn of its own, in delivery order.
            post_to_main([weak, requests = std::move(requests)] {
                // The lock fails once lifetime_ has gone, and the list is then dropped without
                // touching the dead object.
                if (const auto alive = weak.lock()) {
                    (*alive)->carry_out(requests);
                }
            });
        });
    ORVELLA_LOG_INFO(log_category::core, "linux capability core initialized");
}

Core::~Core() {
    // The bridge is held by reference and can outlive this object, so it must not keep the
    // handler. Lists already queued are covered by the weak pointer: lifetime_ is the last member
    // declared, so it expires before the executors are destroyed.
    bridge_.set_on_middleware_effects(nullptr);
}

void Core::set_executors(ExecutorSet executors) {
    executors_ = std::move(executors);
}

void Core::set_on_command_feed(CommandFeedHandler handler) {
    on_command_feed_ = std::move(handler);
}

void Core::observe_view(ViewObserver observer) {
    view_observers_.push_back(std::move(observer));
}

void Core::update(const app::Event& event) {
    carry_out(bridge_.process_event(event));
}

void Core::resolve(std::uint32_t request_id, std::vector<std::uint8_t> response) {
    carry_out(bridge_.resolve(request_id, response));
}

// An executor may answer inside execute, as the clipboard one does, which makes this method run
// nested. With requests A and B, where A is answered at once, whatever A's answer brings back is
// carried out before B.
void Core::carry_out(const std::vector<shared::ffi::Request>& requests) {
    for (const auto& request : requests) {
        process_effect(request);
    }
}

void Core::process_effect(const shared::ffi::Request& request) {
    const auto id = request.id;
    orvella::visit(
        [&](const auto& effect) {
            using Effect = std::decay_t<decltype(effect)>;
            if constexpr (std::is_same_v<Effect, effects::RenderOperation>) {
                publish_view();
            } else if constexpr (std::is_same_v<Effect, effects::command_feed::CommandFeed>) {
                // A command feed gets no answer, so without a handler it is simply dropped.
                if (on_command_feed_) {
                    on_command_feed_(effect);
                }
            } else if constexpr (std::is_same_v<Effect, effects::http::HttpEffect>) {
                executor(executors_.http).execute(id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::time::TimeRequest>) {
                executor(executors_.time).execute(id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::secret::SecretRequest>) {
                executor(executors_.secret).execute(id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::device::DeviceRequest>) {
                executor(executors_.device).execute(id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::sse::SseRequest>) {
                executor(executors_.sse).execute(id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::storage::StorageRequest>) {
                executor(executors_.storage).execute(id, effect);
            } else if constexpr (std::is_same_v<Effect, effects::clipboard::ClipboardRequest>) {
                executor(executors_.clipboard).execute(id, effect);
            } else {
                // An effect kind without a branch of its own ends up here and stops the build, so
                // a new kind cannot go unhandled at run time.
                static_assert(std::is_same_v<Effect, effects::navigation::NavigationOperation>);
                executor(executors_.navigation).execute(id, effect);
            }
        },
        request.effect.value);
}

void Core::publish_view() {
    auto next = bridge_.current_view();
    if (next == view_) {
        return;
    }
    // The new view is in place before the first observer runs, so view() already agrees with the
    // new_view an observer is given.
    auto previous = std::exchange(view_, std::move(next));
    for (const auto& observer : view_observers_) {
        observer(previous, view_);
    }
}

}  // namespace orvella::capabilities
