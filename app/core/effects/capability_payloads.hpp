// Requests and answers of the capabilities whose contents are not modelled yet. Each is a distinct
// type so routing and decoding are typed from the start; their fields arrive with the capability.
#pragma once

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/document/request.hpp"
#include "app/core/effects/document/response.hpp"
#include "app/core/effects/identity/request.hpp"
#include "app/core/effects/identity/response.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects {

#define ORVELLA_EFFECT_PAYLOAD(Name)                                \
    struct Name {                                                   \
        friend bool operator==(const Name&, const Name&) = default; \
    }

namespace http {
ORVELLA_EFFECT_PAYLOAD(HttpEffect);
ORVELLA_EFFECT_PAYLOAD(HttpResult);
}  // namespace http
namespace secret {
ORVELLA_EFFECT_PAYLOAD(SecretRequest);
ORVELLA_EFFECT_PAYLOAD(SecretResponse);
}  // namespace secret
namespace device {
ORVELLA_EFFECT_PAYLOAD(DeviceRequest);
ORVELLA_EFFECT_PAYLOAD(DeviceResponse);
}  // namespace device
namespace storage {
ORVELLA_EFFECT_PAYLOAD(StorageRequest);
ORVELLA_EFFECT_PAYLOAD(StorageResponse);
}  // namespace storage
namespace clipboard {
ORVELLA_EFFECT_PAYLOAD(ClipboardRequest);
ORVELLA_EFFECT_PAYLOAD(ClipboardResponse);
}  // namespace clipboard
namespace navigation {
ORVELLA_EFFECT_PAYLOAD(NavigationOperation);
ORVELLA_EFFECT_PAYLOAD(NavigationOutcome);
}  // namespace navigation
namespace command_feed {
ORVELLA_EFFECT_PAYLOAD(CommandFeed);
}  // namespace command_feed

#undef ORVELLA_EFFECT_PAYLOAD

}  // namespace orvella::effects
