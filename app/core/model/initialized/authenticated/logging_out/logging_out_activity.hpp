// The logging-out kind of the signed-in session: the device forgets its client credentials and
// its local workspace, tells the server to end the session and closes the event stream. Every
// operation settles on its own answer, failed or not: logging out never waits for a retry, so a
// device is logged out locally also when the server cannot be reached. The client directory
// (identity file, "cloud.toml") and the keychain item of the passphrase are kept.
#pragma once

#include <string>
#include <utility>

#include "app/core/model/initialized/authenticated/authenticated_event.hpp"
#include "app/core/model/initialized/authenticated/cloud_session/cloud_session.hpp"
#include "app/core/model/readiness/fallible_operation_ext.hpp"
#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/state_machine/readiness/operation.hpp"

namespace orvella::model::initialized::authenticated::logging_out {

// Every logout operation has settled.
struct SecretsDeleted {};

struct LoggingOutActivity {
    using Outcome = state_machine::outcome::dual::Outcome<LoggingOutActivity, SecretsDeleted,
                                                          AuthenticatedEvent>;
    using Started = std::pair<LoggingOutActivity, runtime::Command<AuthenticatedEvent>>;

    readiness::OperationSlot token = readiness::OperationSlot::in_progress();
    readiness::OperationSlot access_state = readiness::OperationSlot::in_progress();
    readiness::OperationSlot cloud_session = readiness::OperationSlot::in_progress();
    readiness::OperationSlot current_session = readiness::OperationSlot::in_progress();
    readiness::OperationSlot workspace = readiness::OperationSlot::in_progress();
    state_machine::readiness::Operation sse = state_machine::readiness::Operation::in_progress;

    // Closes the session's event-stream receiver and issues every logout operation.
    static Started start(cloud_session::CloudSession& session, const std::string& api_base_url);
    static Outcome update(LoggingOutActivity activity, LoggingOutEvent event);
};

// "sse: {}, token: {}, access state: {}, cloud session: {}, current session: {}, workspace: {}".
std::string to_string(const LoggingOutActivity& activity);

}  // namespace orvella::model::initialized::authenticated::logging_out
