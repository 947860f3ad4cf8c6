// The time-zone request, answered inside the core with the device's zone.
#pragma once

#include <string>
#include <variant>

#include "app/core/effects/answer_of.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::effects::time::timezone {

struct TimezoneRequest {
    friend bool operator==(const TimezoneRequest&, const TimezoneRequest&) = default;
};

// A zone as the effects carry it: UTC or an IANA name.
struct Timezone {
    struct Utc {
        friend bool operator==(const Utc&, const Utc&) = default;
    };
    struct Named {
        std::string iana_name;
        friend bool operator==(const Named&, const Named&) = default;
    };
    std::variant<Utc, Named> value;
    friend bool operator==(const Timezone&, const Timezone&) = default;
};

// The device's zone, or why it could not be determined.
struct TimezoneResponse {
    std::variant<Timezone, std::string> value;

    bool has_zone() const { return value.index() == 0; }
    friend bool operator==(const TimezoneResponse&, const TimezoneResponse&) = default;
};

}  // namespace orvella::effects::time::timezone

ORVELLA_EFFECT_ANSWER(orvella::effects::time::timezone::TimezoneRequest,
                      orvella::effects::time::timezone::TimezoneResponse);

ORVELLA_WIRE_VARIANT(orvella::effects::time::timezone::Timezone, "Timezone", 2, utc, named);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::time::timezone::Timezone);
