// Codec entry points of the effect payloads that are encoded or decoded on their own: the answers
// the shell sends back, and the requests and narrowed answers for their layout tests.
#pragma once

#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/navigation/navigation.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "lib/wire/wire.hpp"

ORVELLA_WIRE_DECLARE(orvella::effects::http::HttpResult);
ORVELLA_WIRE_DECLARE(orvella::effects::time::TimeResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::device::DeviceResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::sse::SseResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::clipboard::ClipboardResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::navigation::NavigationOutcome);
ORVELLA_WIRE_DECLARE(orvella::effects::http::HttpEffect);
ORVELLA_WIRE_DECLARE(orvella::effects::time::TimeRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::secret::SecretRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::device::DeviceRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::sse::SseRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::StorageRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageReadResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::storage::response::StorageWriteResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::clipboard::ClipboardRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::navigation::NavigationOperation);
