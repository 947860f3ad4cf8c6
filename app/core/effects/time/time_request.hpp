// The time capability: the current instant and one-shot timers, carried out by the shell.
#pragma once

#include <cstdint>

#include "app/core/effects/answer_of.hpp"
#include "lib/temporal/time.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::effects::time {

// Chosen by the core; the shell hands it back unchanged.
struct TimerId {
    // Pairs an answer with the timer it belongs to, so two running timers need different values.
    std::uint64_t value = 0;
    friend auto operator<=>(const TimerId&, const TimerId&) = default;
};

// An unsigned count of nanoseconds, so it cannot be negative; 64 bits reach about 584 years.
struct Duration {
    std::uint64_t nanos = 0;
    friend auto operator<=>(const Duration&, const Duration&) = default;
};

struct TimeRequest {
    struct Now {
        friend bool operator==(const Now&, const Now&) = default;
    };
    // Fires at a point on the clock, while NotifyAfter counts from the request.
    struct NotifyAt {
        TimerId id;
        temporal::time::Instant instant;
        friend bool operator==(const NotifyAt&, const NotifyAt&) = default;
    };
    struct NotifyAfter {
        TimerId id;
        Duration duration;
        friend bool operator==(const NotifyAfter&, const NotifyAfter&) = default;
    };
    struct Clear {
        TimerId id;
        friend bool operator==(const Clear&, const Clear&) = default;
    };
    // The order is part of the wire form: Now is 0, Clear is 3. The names given to
    // ORVELLA_WIRE_VARIANT below follow the same order, and its count must grow with the list.
    Variant<Now, NotifyAt, NotifyAfter, Clear> value;
    friend bool operator==(const TimeRequest&, const TimeRequest&) = default;
};

// Has one alternative for each request, in the same order. The three about timers carry only the
// id, so whoever set the timer must remember what it was for.
struct TimeResponse {
    struct Now {
        temporal::time::Instant instant;
        friend bool operator==(const Now&, const Now&) = default;
    };
    struct InstantArrived {
        TimerId id;
        friend bool operator==(const InstantArrived&, const InstantArrived&) = default;
    };
    struct DurationElapsed {
        TimerId id;
        friend bool operator==(const DurationElapsed&, const DurationElapsed&) = default;
    };
    struct Cleared {
        TimerId id;
        friend bool operator==(const Cleared&, const Cleared&) = default;
    };
    Variant<Now, InstantArrived, DurationElapsed, Cleared> value;
    friend bool operator==(const TimeResponse&, const TimeResponse&) = default;
};

}  // namespace orvella::effects::time

// Ties the two types together, not their alternatives: a Now request can still be given Cleared,
// so the asker checks which one came.
ORVELLA_EFFECT_ANSWER(orvella::effects::time::TimeRequest, orvella::effects::time::TimeResponse);

ORVELLA_WIRE_VARIANT(orvella::effects::time::TimeRequest, "TimeRequest", 4, now, notifyAt,
                     notifyAfter, clear);
ORVELLA_WIRE_VARIANT(orvella::effects::time::TimeResponse, "TimeResponse", 4, now, instantArrived,
                     durationElapsed, cleared);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::time::TimeRequest);
ORVELLA_WIRE_DEBUG_SAFE(orvella::effects::time::TimeResponse);
// Only declared here; wire.cpp defines the request's codec and wire_answers.cpp the response's,
// which spares the files including this header from compiling them.
ORVELLA_WIRE_DECLARE(orvella::effects::time::TimeRequest);
ORVELLA_WIRE_DECLARE(orvella::effects::time::TimeResponse);
