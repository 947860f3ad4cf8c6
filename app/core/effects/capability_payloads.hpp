// Requests and answers of the capabilities whose contents are not modelled yet. Each is a distinct
// type so routing and decoding are typed from the start; their fields arrive with the capability.
#pragma once

#include "app/core/effects/answer_of.hpp"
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

ORVELLA_EFFECT_ANSWER(orvella::effects::http::HttpEffect, orvella::effects::http::HttpResult);
ORVELLA_EFFECT_ANSWER(orvella::effects::secret::SecretRequest,
                      orvella::effects::secret::SecretResponse);
ORVELLA_EFFECT_ANSWER(orvella::effects::device::DeviceRequest,
                      orvella::effects::device::DeviceResponse);
ORVELLA_EFFECT_ANSWER(orvella::effects::storage::StorageRequest,
                      orvella::effects::storage::StorageResponse);
ORVELLA_EFFECT_ANSWER(orvella::effects::clipboard::ClipboardRequest,
                      orvella::effects::clipboard::ClipboardResponse);
ORVELLA_EFFECT_ANSWER(orvella::effects::navigation::NavigationOperation,
                      orvella::effects::navigation::NavigationOutcome);
ORVELLA_EFFECT_ANSWER(orvella::effects::command_feed::CommandFeed, orvella::effects::NoAnswer);
