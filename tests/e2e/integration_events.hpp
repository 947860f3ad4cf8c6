// What the integration client sends into an opened workspace: queries, commands, the confirmation
// or decline of a destructive change, and the acknowledgement of an answer, each under its
// request identifier, through the ready event's integration case.
#pragma once

#include <string>

#include "app/core/integration/integration_event.hpp"
#include "tests/e2e/session_events.hpp"

namespace orvella::e2e::send {

Event integration(integration::integration::IntegrationEvent event);
Event query(const std::string& id, integration::query::QueryRequest request);
Event command(const std::string& id, commands::request::CommandRequest request);
Event confirm(const std::string& id, const std::string& confirmation,
              integration::snapshots::confirmation::ConfirmationTarget target);
Event acknowledge(const std::string& id);

}  // namespace orvella::e2e::send
