// The device capability: the machine's stable identifier, and its name with the client's
// description. Each request is answered once with the case of the same name.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/api/client/details.hpp"
#include "app/core/effects/answer_of.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::device {

enum class DeviceRequest : std::uint32_t { Identity, Context };

// A UUID text: the application-specific machine id, or a random one when it cannot be read.
struct DeviceIdentity {
    std::string value;
    friend bool operator==(const DeviceIdentity&, const DeviceIdentity&) = default;
};

struct DeviceContext {
    std::string device_name;
    api::client::details::ClientDetails client_details;
    friend bool operator==(const DeviceContext&, const DeviceContext&) = default;
};

struct DeviceResponse {
    struct Identity {
        DeviceIdentity identity;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct Context {
        DeviceContext context;
        friend bool operator==(const Context&, const Context&) = default;
    };
    Variant<Identity, Context> value;
    friend bool operator==(const DeviceResponse&, const DeviceResponse&) = default;
};

}  // namespace orvella::effects::device

ORVELLA_EFFECT_ANSWER(orvella::effects::device::DeviceRequest,
                      orvella::effects::device::DeviceResponse);

ORVELLA_WIRE_ENUM(orvella::effects::device::DeviceRequest, "DeviceRequest", Identity, Context);
ORVELLA_WIRE_VARIANT(orvella::effects::device::DeviceResponse, "DeviceResponse", 2, identity,
                     context);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::device::DeviceResponse);
ORVELLA_WIRE_DECLARE(orvella::effects::device::DeviceRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::device::DeviceResponse);
