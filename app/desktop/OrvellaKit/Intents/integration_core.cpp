/*
 * Holds events back while the core starts, passes them on once its view counts as ready, and drops
 * them when the core refuses. transition_when_ready alone changes the ready flag, and send calls
 * it first so that its choice rests on the current view. Events stay queued only while the flag is
 * down. Two identifiers lead to a queued event: remove_queued uses the key given to send,
 * acknowledge the request identifier inside the event.
 */
#include "app/desktop/OrvellaKit/Intents/integration_core.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Intents/core_readiness.hpp"
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using integration::integration::IntegrationEvent;

// The request identifier a query, command, confirmation or decline carries.
const integration::request::RequestIdValue* request_id(const app::ReadyActiveModelEvent& event) {
    const auto* carried = get_if<app::ReadyActiveModelEvent::Integration>(&event.value);
    if (carried == nullptr) {
        return nullptr;
    }
    return orvella::visit(
        []<class Case>(const Case& request) -> const integration::request::RequestIdValue* {
            if constexpr (std::is_same_v<Case, IntegrationEvent::Query> ||
                          std::is_same_v<Case, IntegrationEvent::Command> ||
                          std::is_same_v<Case, IntegrationEvent::Confirm> ||
                          std::is_same_v<Case, IntegrationEvent::Decline>) {
                // Points into the event itself, so the result is valid only while that event stays
                // in place.
                return &request.id;
            } else {
                // The other cases, Acknowledge among them, give null, so acknowledge leaves such
                // events in the queue.
                return nullptr;
            }
        },
        carried->event.value);
}

// Names only the kind of event and its identifier, which keeps the contents of queries and
// commands out of the log.
std::string log_line(const app::ReadyActiveModelEvent& event) {
    const auto* carried = get_if<app::ReadyActiveModelEvent::Integration>(&event.value);
    if (carried == nullptr) {
        return "Sending ready event to Core";
    }
    return orvella::visit(
        []<class Case>(const Case& request) -> std::string {
            if constexpr (std::is_same_v<Case, IntegrationEvent::Query>) {
                return fmt::format("Query {}: sending to Core", upper_text(request.id.uuid()));
            } else if constexpr (std::is_same_v<Case, IntegrationEvent::Command>) {
                return fmt::format("Command {}: sending to Core", upper_text(request.id.uuid()));
            } else if constexpr (std::is_same_v<Case, IntegrationEvent::Acknowledge>) {
                return fmt::format("Request {}: acknowledging response in Core",
                                   upper_text(request.id.uuid()));
            } else if constexpr (std::is_same_v<Case, IntegrationEvent::Confirm>) {
                return fmt::format("Confirmation {}: sending approval to Core",
                                   upper_text(request.id.uuid()));
            } else if constexpr (std::is_same_v<Case, IntegrationEvent::Decline>) {
                return fmt::format("Confirmation {}: sending decline to Core",
                                   upper_text(request.id.uuid()));
            } else {
                return "Sending ready event to Core";
            }
        },
        carried->event.value);
}

}  // namespace

// Success does not mean ready: with the flag down and the core still starting, this returns
// success and leaves the queue waiting. Callers that need a ready core check ready() as well.
Result<void, IntegrationFailure> IntegrationCore::transition_when_ready() {
    const auto decision = readiness(core_.view());
    if (!decision) {
        ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                          "Core unavailable; discarding queued Core events");
        // A refusal is final for what was queued: those events are not sent even if the core
        // becomes ready afterwards.
        ready_ = false;
        queued_.clear();
        return Unexpected(decision.error());
    }
    if (*decision == Readiness::Ready) {
        // Only the change to ready empties the queue; further calls while the core stays ready
        // send nothing.
        if (!ready_) {
            ORVELLA_LOG_DEBUG(
                capabilities::log_category::integration,
                fmt::format("Core ready; sending {} queued Core events", queued_.size()));
            // The flag goes up before the loop, so a nested call made during an update finds the
            // gate ready and does not start a second flush.
            ready_ = true;
            // The queue is moved out first, so nothing that happens while sending can alter the
            // list being walked.
            for (auto& queued : std::exchange(queued_, {})) {
                send_to_core(queued.event);
            }
        }
        return {};
    }
    // The loss of the workspace is reported once. If a ready core goes back to starting, this call
    // fails with Unavailable; the next one finds the flag down and returns success, and events
    // sent from then on are queued again.
    if (ready_) {
        ORVELLA_LOG_DEBUG(capabilities::log_category::integration, "Core left ready phase");
        ready_ = false;
        queued_.clear();
        return Unexpected(IntegrationFailure{IntegrationFailure::Unavailable{}});
    }
    return {};
}

Result<void, IntegrationFailure> IntegrationCore::send(app::ReadyActiveModelEvent event,
                                                       const Uuid& key) {
    // Bringing the gate up to date first keeps the order: with A and B queued and the core just
    // turned ready, sending C delivers A, B, then C. On a refusal the new event is dropped, not
    // queued.
    if (auto current = transition_when_ready(); !current) {
        return current;
    }
    if (ready_) {
        send_to_core(event);
    } else {
        queued_.push_back({key, std::move(event)});
        ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                          "Event queued until Core is ready");
    }
    return {};
}

// Does nothing for a key that is not queued, so it can be called after the event has already gone
// to the core.
void IntegrationCore::remove_queued(const Uuid& key) {
    std::erase_if(queued_, [&](const QueuedEvent& queued) { return queued.id == key; });
}

void IntegrationCore::acknowledge(const Uuid& id) {
    const auto text = upper_text(id);
    if (ready_) {
        // The flag can lag behind the view, so the view is read again before sending. The flag
        // itself is left alone; the next transition_when_ready lowers it and reports the failure.
        const auto decision = readiness(core_.view());
        if (decision && *decision == Readiness::Ready) {
            using integration::request::RequestIdValue;
            send_to_core({app::ReadyActiveModelEvent::Integration{
                {IntegrationEvent::Acknowledge{RequestIdValue::from_uuid(id)}}}});
        } else {
            ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                              fmt::format("Request {}: acknowledgement skipped", text));
        }
        // A ready gate has an empty queue, so there is nothing to search.
        return;
    }
    const auto before = queued_.size();
    // Compares the identifier carried by the event, not the queue key: the client queues a request
    // under a second, unrelated key.
    std::erase_if(queued_, [&](const QueuedEvent& queued) {
        const auto* carried = request_id(queued.event);
        return carried != nullptr && carried->uuid() == id;
    });
    if (queued_.size() < before) {
        ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                          fmt::format("Request {}: removed from startup queue", text));
    }
}

void IntegrationCore::send_to_core(const app::ReadyActiveModelEvent& event) {
    // Logged before the update, so this line comes ahead of whatever the update itself logs.
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration, log_line(event));
    core_.update(into(event));
}

}  // namespace orvella::kit::intents
