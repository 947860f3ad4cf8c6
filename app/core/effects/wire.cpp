// The codecs of the effect requests, instantiated once for the module; the answers are in
// wire_answers.cpp and the server exchange in wire_http.cpp, so no file compiles every payload.
#include "app/core/effects/wire.hpp"

#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::effects::time::TimeRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::device::DeviceRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::sse::SseRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::StorageRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::clipboard::ClipboardRequest);
ORVELLA_WIRE_DEFINE(orvella::effects::navigation::NavigationOperation);
