// The effects' wire codecs, instantiated once for the whole module.
#include "app/core/effects/wire.hpp"

#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::effects::http::HttpResult);
ORVELLA_WIRE_DEFINE(orvella::effects::http::types::CloudError);
ORVELLA_WIRE_DEFINE(orvella::effects::time::TimeResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::device::DeviceResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::sse::SseResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::StorageResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::clipboard::ClipboardResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::navigation::NavigationOutcome);
