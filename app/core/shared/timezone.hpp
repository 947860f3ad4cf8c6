// The device's time zone, answered inside the core for time-zone requests.
#pragma once

#include "app/core/effects/time/timezone.hpp"

namespace orvella::shared::timezone {

// The current zone. A $TZ that names no zone gives way to the machine's zone, and a machine whose
// zone cannot be read to UTC, each with a warning: a person's dates stay countable, and a zone
// the device cannot read is never told as a failure to open what it keeps.
effects::time::timezone::TimezoneResponse resolve();

}  // namespace orvella::shared::timezone
