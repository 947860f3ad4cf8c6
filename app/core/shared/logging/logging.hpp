// The core's logging set-up: the first thing a core does when it is created.
#pragma once

namespace orvella::shared {

// Installs the fatal-error hook (every call) and, on the first call in the process, the
// logging pipeline: info by default plus the directives of $ORVELLA_LOG, written to journald
// as the application with category "core". Logging failures are reported on standard error
// only; they never reach the caller.
void setup_logging();

}  // namespace orvella::shared
