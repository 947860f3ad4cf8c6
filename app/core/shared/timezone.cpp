#include "app/core/shared/timezone.hpp"

#include <string>

#include "lib/log/log.hpp"
#include "lib/temporal/timezone.hpp"

namespace orvella::shared::timezone {

using effects::time::timezone::Timezone;
using effects::time::timezone::TimezoneResponse;

TimezoneResponse resolve() {
    auto zone = temporal::timezone::Timezone::system();
    if (!zone) {
        const std::string text = temporal::error::to_string(zone.error());
        ORVELLA_LOG_ERROR("shared::timezone", "system timezone discovery failed",
                          {{"error", text}});
        return TimezoneResponse{text};
    }
    if (zone->is_utc()) {
        return TimezoneResponse{Timezone{Timezone::Utc{}}};
    }
    return TimezoneResponse{Timezone{Timezone::Named{std::string(zone->name())}}};
}

}  // namespace orvella::shared::timezone
