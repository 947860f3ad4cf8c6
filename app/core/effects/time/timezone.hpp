// The time-zone request, answered inside the core with the device's zone.
#pragma once

#include <string>

#include "app/core/effects/answer_of.hpp"
#include "lib/result/result.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/timezone.hpp"
#include "lib/variant/variant.hpp"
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
    Variant<Utc, Named> value;
    friend bool operator==(const Timezone&, const Timezone&) = default;
};

// The zone of the calendar library: UTC stays UTC, a name is looked up in the zone database
// (an unknown name is refused with the library's error).
Result<temporal::timezone::Timezone, temporal::error::Error> to_temporal(const Timezone& zone);
Timezone from_temporal(const temporal::timezone::Timezone& zone);

// The device's zone, or the text of the error that kept it from being known.
struct TimezoneResponse {
    struct Resolved {
        Timezone timezone;
        friend bool operator==(const Resolved&, const Resolved&) = default;
    };
    struct Failed {
        std::string message;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<Resolved, Failed> value;

    bool has_zone() const { return orvella::holds_alternative<Resolved>(value); }
    friend bool operator==(const TimezoneResponse&, const TimezoneResponse&) = default;
};

}  // namespace orvella::effects::time::timezone

ORVELLA_EFFECT_ANSWER(orvella::effects::time::timezone::TimezoneRequest,
                      orvella::effects::time::timezone::TimezoneResponse);

ORVELLA_WIRE_VARIANT(orvella::effects::time::timezone::Timezone, "Timezone", 2, utc, named);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::time::timezone::Timezone);
ORVELLA_WIRE_VARIANT(orvella::effects::time::timezone::TimezoneResponse, "TimezoneResponse", 2,
                     resolved, failed);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::time::timezone::TimezoneResponse);
