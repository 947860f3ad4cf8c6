// The probe of the server's health endpoint: sent once when sign-in starts and once at each
// return to the e-mail entry, never repeated by itself; its reply only informs the screens.
#pragma once

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/model/initialized/authenticating/api_health_probe.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/runtime/command.hpp"

namespace orvella::model::initialized::authenticating {

// GET "healthz", without credentials; the reply arrives as ApiHealth.
runtime::Command<AuthenticatingEvent> fetch_api_health(const system::SystemContext& system);

// Online, or offline with a sentence saying why.
ApiHealthProbe probe_result(const effects::http::types::EmptyCloudResponse& response);

}  // namespace orvella::model::initialized::authenticating
