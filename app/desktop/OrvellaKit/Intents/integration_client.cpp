/*
 * Sends events to the core through the gate and lets the mailbox match the core's rendered views
 * to the callers waiting on them. process_render ties the two together: it brings the gate up to
 * date first, then either gives the mailbox the current view or fails its waiters. It runs after
 * each observed render, once start has been called, and also right after a request is sent.
 * Requests are told apart by a fresh identifier, while send and wait_for rely on a condition over
 * the view.
 */
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"

#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using integration::integration::IntegrationEvent;
using integration::request::RequestIdValue;

IntentError failed(IntegrationFailure failure) {
    return {std::move(failure)};
}

}  // namespace

// The shared box holds this object's address, so the client has to stay where it was built for as
// long as observers can reach it.
IntegrationClient::IntegrationClient(capabilities::Core& core, std::chrono::milliseconds timeout)
    : gate_(core), mailbox_(timeout), lifetime_(std::make_shared<IntegrationClient*>(this)) {}

IntegrationClient::~IntegrationClient() {
    // Expires the weak pointers held by the observer and by turns already posted, so a later
    // render finds no client to call.
    lifetime_.reset();
}

void IntegrationClient::start() {
    if (started_) {
        return;
    }
    started_ = true;
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration, "Starting Core render listener");
    // The core calls its observers inside an update; processing waits for the next turn, so the
    // gate never sends into the core while it is inside a call.
    gate_.core().observe_view([weak = std::weak_ptr<IntegrationClient*>(lifetime_)](
                                  const view::ViewModel&, const view::ViewModel&) {
        // The posted turn takes its own weak pointer and locks it when it runs, so a client
        // destroyed between the render and that turn is skipped.
        capabilities::post_to_main([weak] {
            if (const auto alive = weak.lock()) {
                (*alive)->process_render();
            }
        });
    });
}

void IntegrationClient::process_render() {
    if (auto current = gate_.transition_when_ready(); !current) {
        ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                          "Core locked or unavailable; failing mailbox waiters");
        mailbox_.fail_all(failed(current.error()));
        return;
    }
    // The view is read again here because the gate may just have sent queued events, which can
    // change it. A core that is still starting also gets this far, since the gate reports no
    // failure for it.
    mailbox_.receive(gate_.core().view());
}

// The builder is held by reference, so the sending step has to run before this function returns;
// query and command likewise lend their request by reference.
void IntegrationClient::request(const EventBuilder& build, RenderMailbox::AnswerHandler done) {
    const auto id = Uuid::generate_v4();
    auto finish = [this, id, done = std::move(done)](Result<Answer, IntentError> outcome) {
        if (outcome) {
            // Even a successful answer is withheld if the core has since left the workspace. The
            // ready check is separate because the gate also reports success while the core is
            // starting.
            if (auto current = gate_.transition_when_ready(); !current) {
                outcome = Unexpected(failed(current.error()));
            } else if (!gate_.ready()) {
                outcome = Unexpected(failed({IntegrationFailure::Unavailable{}}));
            }
        }
        // Runs after failures as well: a request that timed out in the start-up queue is taken out
        // here, so it is not sent once the core turns ready.
        gate_.acknowledge(id);
        done(std::move(outcome));
    };
    mailbox_.response(
        id,
        [this, id, &build]() -> Result<void, IntentError> {
            auto event = build(RequestIdValue::from_uuid(id));
            // The queue key is not kept, because acknowledge finds a queued request by the
            // identifier inside its event.
            if (auto sent = gate_.send({app::ReadyActiveModelEvent::Integration{std::move(event)}},
                                       Uuid::generate_v4());
                !sent) {
                return Unexpected(failed(sent.error()));
            }
            // Looks at the current view at once instead of waiting for the turn posted by the
            // observer.
            process_render();
            return {};
        },
        std::move(finish));
}

void IntegrationClient::query(integration::query::QueryRequest request,
                              RenderMailbox::AnswerHandler done) {
    this->request(
        [&request](const RequestIdValue& id) {
            return IntegrationEvent{IntegrationEvent::Query{id, request}};
        },
        std::move(done));
}

void IntegrationClient::command(commands::request::CommandRequest request,
                                RenderMailbox::AnswerHandler done) {
    this->request(
        [&request](const RequestIdValue& id) {
            return IntegrationEvent{IntegrationEvent::Command{id, {request}}};
        },
        std::move(done));
}

void IntegrationClient::send(app::ReadyActiveModelEvent event, RenderMailbox::Condition matches,
                             RenderMailbox::WaitHandler done) {
    const auto key = Uuid::generate_v4();
    if (auto sent = gate_.send(std::move(event), key); !sent) {
        gate_.remove_queued(key);
        done(Unexpected(failed(sent.error())));
        return;
    }
    mailbox_.wait_for(
        std::move(matches), [this] { process_render(); },
        [this, key, done = std::move(done)](Result<void, IntentError> outcome) {
            // When the wait ends with the event still queued, for example after a timeout, this
            // keeps it from reaching the core later.
            gate_.remove_queued(key);
            done(std::move(outcome));
        });
}

// Nothing is sent here, so unlike send there is no queued event to remove when the wait ends.
void IntegrationClient::wait_for(RenderMailbox::Condition matches,
                                 RenderMailbox::WaitHandler done) {
    mailbox_.wait_for(
        std::move(matches), [this] { process_render(); }, std::move(done));
}

}  // namespace orvella::kit::intents
