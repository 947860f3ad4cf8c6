// The shell's owner of the running core as views and executors see it: sends events, carries out
// every effect request through the executor of its kind, answers through one resolve step and
// holds the current root view model. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core_bridge.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/core/effects/command_feed/command_feed.hpp"

namespace orvella::capabilities {

// Every answered kind must have its executor before the first request arrives.
struct ExecutorSet {
    std::unique_ptr<HttpExecutorPort> http;
    std::unique_ptr<TimeExecutorPort> time;
    std::unique_ptr<SecretExecutorPort> secret;
    std::unique_ptr<DeviceExecutorPort> device;
    std::unique_ptr<SseExecutorPort> sse;
    std::unique_ptr<StorageExecutorPort> storage;
    std::unique_ptr<ClipboardExecutorPort> clipboard;
    std::unique_ptr<NavigationExecutorPort> navigation;
};

class Core final : public Resolver {
  public:
    using ViewObserver =
        std::function<void(const view::ViewModel& old_view, const view::ViewModel& new_view)>;
    using CommandFeedHandler = std::function<void(const effects::command_feed::CommandFeed&)>;

    // Reads the core's initial view model and installs the hand-over of delivered requests.
    explicit Core(CoreBridge& bridge);
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    void set_executors(ExecutorSet executors);
    void set_on_command_feed(CommandFeedHandler handler);
    // Called after every change of the held view model, never for an equal one.
    void observe_view(ViewObserver observer);

    const view::ViewModel& view() const { return view_; }

    // Sends one event and carries out whatever requests come back with the call.
    void update(const app::Event& event);
    void process_effect(const shared::ffi::Request& request);
    void resolve(std::uint32_t request_id, std::vector<std::uint8_t> response) override;

  private:
    void carry_out(const std::vector<shared::ffi::Request>& requests);
    void publish_view();

    CoreBridge& bridge_;
    view::ViewModel view_;
    ExecutorSet executors_;
    CommandFeedHandler on_command_feed_;
    std::vector<ViewObserver> view_observers_;
    // Delivered lists hold this weakly: a list that arrives after the executor is gone is dropped.
    std::shared_ptr<Core*> lifetime_;
};

}  // namespace orvella::capabilities
