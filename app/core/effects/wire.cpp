// The effects' wire codecs, instantiated once for the whole module.
#include "app/core/effects/wire.hpp"

#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::effects::http::HttpResult);
ORVELLA_WIRE_DEFINE(orvella::effects::time::TimeResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::device::DeviceResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::sse::SseResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::clipboard::ClipboardResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::navigation::NavigationOutcome);
ORVELLA_WIRE_DEFINE(orvella::effects::http::HttpEffect);
ORVELLA_WIRE_DEFINE(orvella::effects::time::TimeRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::device::DeviceRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::sse::SseRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::StorageRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageReadResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageWriteResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::clipboard::ClipboardRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::navigation::NavigationOperation);
