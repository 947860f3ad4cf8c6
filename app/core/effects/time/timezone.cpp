/*
 * Translates zones between the effects and the calendar library; only the way in can fail, because
 * a name must be looked up.
 */
#include "app/core/effects/time/timezone.hpp"

namespace orvella::effects::time::timezone {

Result<temporal::timezone::Timezone, temporal::error::Error> to_temporal(const Timezone& zone) {
    if (const auto* named = orvella::get_if<Timezone::Named>(&zone.value)) {
        return temporal::timezone::Timezone::from_str(named->iana_name);
    }
    return temporal::timezone::Timezone::utc();
}

Timezone from_temporal(const temporal::timezone::Timezone& zone) {
    // Asked before the name is read, so a zone parsed from "UTC" comes back as Utc, not Named.
    if (zone.is_utc()) {
        return {Timezone::Utc{}};
    }
    return {Timezone::Named{std::string(zone.name())}};
}

}  // namespace orvella::effects::time::timezone
