// The state of the probe of the server's health endpoint, shown on the sign-in screens.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticating {

struct ApiHealthProbe {
    struct Checking {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    struct Online {
        friend bool operator==(const Online&, const Online&) = default;
    };
    // A fixed English sentence saying why; shown as it is, not a catalog key.
    struct Offline {
        std::string reason;
        friend bool operator==(const Offline&, const Offline&) = default;
    };
    Variant<Checking, Online, Offline> value;
    friend bool operator==(const ApiHealthProbe&, const ApiHealthProbe&) = default;
};

// "checking", "online" or "offline: " followed by the reason.
inline std::string to_string(const ApiHealthProbe& probe) {
    if (const auto* offline = orvella::get_if<ApiHealthProbe::Offline>(&probe.value)) {
        return "offline: " + offline->reason;
    }
    return probe.value.index() == 0 ? "checking" : "online";
}

}  // namespace orvella::model::initialized::authenticating

ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticating::ApiHealthProbe, "ApiHealthProbe",
                     3, checking, online, offline);
ORVELLA_WIRE_DEBUG_SAFE(orvella::model::initialized::authenticating::ApiHealthProbe);
ORVELLA_WIRE_DECLARE(orvella::model::initialized::authenticating::ApiHealthProbe);
