/*
 * Picks a zone by trying the system's, then the machine's, then UTC, and wraps it as a resolved
 * answer. `zone_or` takes its fallback as a function, so the machine's zone is looked up only
 * after the first lookup has failed, and two failures leave two warnings.
 */
#include "app/core/shared/timezone.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "lib/log/log.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::shared::timezone {

using effects::time::timezone::TimezoneResponse;

namespace {

using temporal::timezone::Timezone;

// The zone `read` gives, or `fallback` after a warning that names what was set aside.
Timezone zone_or(Result<Timezone, temporal::error::Error> read, std::string_view message,
                 Timezone (*fallback)()) {
    if (read) {
        return std::move(read).value();
    }
    ORVELLA_LOG_WARN("shared::timezone", message,
                     {{"error", temporal::error::to_string(read.error())}});
    return fallback();
}

Timezone machine_or_utc() {
    return zone_or(Timezone::machine(), "machine timezone discovery failed, counting in utc",
                   &Timezone::utc);
}

}  // namespace

// The answer is `Resolved` on every path, since the last fallback returns a plain zone and no
// result.
TimezoneResponse resolve() {
    const Timezone zone =
        zone_or(Timezone::system(), "timezone variable names no zone, using the machine's zone",
                &machine_or_utc);
    return TimezoneResponse{
        TimezoneResponse::Resolved{effects::time::timezone::from_temporal(zone)}};
}

}  // namespace orvella::shared::timezone
