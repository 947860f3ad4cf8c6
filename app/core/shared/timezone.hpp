// The device's time zone, answered inside the core for time-zone requests.
#pragma once

#include "app/core/effects/time/timezone.hpp"

namespace orvella::shared::timezone {

// The current zone, or the failure text (also written to the log).
effects::time::timezone::TimezoneResponse resolve();

}  // namespace orvella::shared::timezone
