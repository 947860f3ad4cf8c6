// The one object through which everything outside the windows (the intents service, its entity
// queries, the command feed) reads and changes the workspace: it sends integration events into the
// running core through the gate and takes each answer out of the view model the core renders next.
// One per process, main thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/integration/integration_event.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_core.hpp"
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"

namespace orvella::kit::intents {

class IntegrationClient {
  public:
    // Makes the request's event from its identifier.
    using EventBuilder = std::function<integration::integration::IntegrationEvent(
        const integration::request::RequestIdValue& id)>;

    explicit IntegrationClient(capabilities::Core& core,
                               std::chrono::milliseconds timeout = RenderMailbox::default_timeout);
    ~IntegrationClient();
    IntegrationClient(const IntegrationClient&) = delete;
    IntegrationClient& operator=(const IntegrationClient&) = delete;

    // Starts following the core's renders; a second call does nothing.
    void start();

    // Sends one identified request and hands `done` its answer, or why none came. The answer's
    // identifier is acknowledged on every path before `done` runs.
    void request(const EventBuilder& build, RenderMailbox::AnswerHandler done);
    void query(integration::query::QueryRequest request, RenderMailbox::AnswerHandler done);
    void command(commands::request::CommandRequest request, RenderMailbox::AnswerHandler done);
    // Sends a ready-workspace event and waits until a rendered view model satisfies `matches`.
    void send(app::ReadyActiveModelEvent event, RenderMailbox::Condition matches,
              RenderMailbox::WaitHandler done);
    void wait_for(RenderMailbox::Condition matches, RenderMailbox::WaitHandler done);

    const IntegrationCore& gate() const { return gate_; }
    const RenderMailbox& mailbox() const { return mailbox_; }

  private:
    void process_render();

    IntegrationCore gate_;
    RenderMailbox mailbox_;
    bool started_ = false;
    std::shared_ptr<IntegrationClient*> lifetime_;
};

}  // namespace orvella::kit::intents
