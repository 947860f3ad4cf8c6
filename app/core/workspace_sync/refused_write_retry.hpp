// How soon a write the disk refused (full, or a folder that cannot be written) is tried again,
// while the open workspace or the first download waits for space: soon enough that the work goes
// on within seconds of the disk taking writes again, seldom enough that a refusing disk costs
// nothing.
#pragma once

#include "app/core/effects/time/time_request.hpp"

namespace orvella::workspace_sync {

inline constexpr effects::time::Duration refused_write_retry_interval{5'000'000'000};

}  // namespace orvella::workspace_sync
