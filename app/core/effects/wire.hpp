// Codec entry points of the answers the shell sends back on their own.
#pragma once

#include "app/core/effects/capability_payloads.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "lib/wire/wire.hpp"

ORVELLA_WIRE_DECLARE(orvella::effects::http::HttpResult);
// Travels inside the session events that report a server failure.
ORVELLA_WIRE_DECLARE(orvella::effects::http::types::CloudError);
ORVELLA_WIRE_DECLARE(orvella::effects::time::TimeResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::device::DeviceResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::sse::SseResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::StorageResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::clipboard::ClipboardResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::navigation::NavigationOutcome);
