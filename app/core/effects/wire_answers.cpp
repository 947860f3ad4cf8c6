// The codecs of the answers the shell sends back, and of the narrowed storage and keychain answers
// the core's events carry, instantiated once for the module.
#include "app/core/effects/wire.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::effects::time::TimeResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretFetchResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::secret::SecretDeleteResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::device::DeviceResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::sse::SseResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageReadResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageWriteResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageDeleteResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::storage::response::StorageRenameResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::clipboard::ClipboardResponse);
ORVELLA_WIRE_DEFINE(orvella::effects::navigation::NavigationOutcome);
