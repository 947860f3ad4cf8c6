/*
 * Builds the events the tests send to the core's integration service. The request builders turn
 * the identifier text into a typed value, wrap it with their payload in an integration event and
 * pass that to `integration`, which puts it into the ready event. Nothing is sent or stored here:
 * the caller hands the result to a shell.
 */
#include "tests/e2e/integration_events.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "tests/e2e/root_events.hpp"

namespace orvella::e2e::send {

namespace {

using integration::integration::IntegrationEvent;
using model::initialized::authenticated::active::ready::ReadyActiveModelEvent;

// The text must parse as a request identifier, as the result is unwrapped without a check.
integration::request::RequestIdValue request(const std::string& id) {
    return integration::request::RequestIdValue::from_str(id).value();
}

}  // namespace

Event integration(IntegrationEvent event) {
    return ready({ReadyActiveModelEvent::Integration{std::move(event)}});
}

Event query(const std::string& id, integration::query::QueryRequest request_value) {
    return integration({IntegrationEvent::Query{request(id), std::move(request_value)}});
}

Event command(const std::string& id, commands::request::CommandRequest request_value) {
    return integration({IntegrationEvent::Command{request(id), std::move(request_value)}});
}

// `id` names this new request, while `confirmation` repeats the identifier the core gave in its
// answer to the earlier command.
Event confirm(const std::string& id, const std::string& confirmation,
              integration::snapshots::confirmation::ConfirmationTarget target) {
    return integration({IntegrationEvent::Confirm{
        request(id),
        integration::snapshots::confirmation::ConfirmationIdValue::from_str(confirmation).value(),
        std::move(target), std::nullopt}});
}

Event acknowledge(const std::string& id) {
    return integration({IntegrationEvent::Acknowledge{request(id)}});
}

}  // namespace orvella::e2e::send
