// The server exchange's codecs, instantiated once: the request, its result and the cloud error
// that session events carry.
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/http/http.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::effects::http::HttpEffect);
ORVELLA_WIRE_DEFINE(orvella::effects::http::HttpResult);
ORVELLA_WIRE_DEFINE(orvella::effects::http::types::CloudError);
